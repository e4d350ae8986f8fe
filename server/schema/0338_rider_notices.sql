-- Notices an operator sends to the terminals of riders: the notice, its
-- recipients, the receipts the terminals report, the send log, and the
-- phrases a company keeps for them.

CREATE TABLE rider_notices (
    notice_id     serial        PRIMARY KEY,
    company_id    integer       NOT NULL REFERENCES companies,
    kind          integer       NOT NULL DEFAULT 3,
    importance    integer       NOT NULL DEFAULT 0,   -- 0 상, 1 중, 2 하
    validity      integer       NOT NULL DEFAULT 30,
    validity_unit integer       NOT NULL DEFAULT 0,   -- 0 분, 1 시간, 2 일, 3 개월, 4 년
    body          varchar(511)  NOT NULL,
    sender        varchar(39)   NOT NULL DEFAULT '',
    user_id       integer       NOT NULL,
    rider_count   integer       NOT NULL DEFAULT 0,   -- the riders the sender picked
    sent_at       timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    expires_at    timestamp(0)  NOT NULL
);
CREATE INDEX rider_notices_company ON rider_notices (company_id, sent_at);

CREATE TABLE rider_notice_recipients (
    notice_id   integer       NOT NULL REFERENCES rider_notices ON DELETE CASCADE,
    rider_id    integer       NOT NULL REFERENCES riders ON DELETE CASCADE,
    added_at    timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    PRIMARY KEY (notice_id, rider_id)
);

-- What a rider's terminal reported: the notice arrived, and was read.
CREATE TABLE rider_notice_receipts (
    notice_id   integer       NOT NULL,
    rider_id    integer       NOT NULL,
    received_at timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    read        boolean       NOT NULL DEFAULT false,
    PRIMARY KEY (notice_id, rider_id),
    FOREIGN KEY (notice_id, rider_id) REFERENCES rider_notice_recipients ON DELETE CASCADE
);

-- One row per notice handed to the terminal link.
CREATE TABLE rider_notice_log (
    log_id      serial        PRIMARY KEY,
    notice_id   integer       NOT NULL REFERENCES rider_notices ON DELETE CASCADE,
    company_id  integer       NOT NULL,
    center_code integer       NOT NULL,
    riders      integer       NOT NULL,
    logged_at   timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX rider_notice_log_notice ON rider_notice_log (notice_id);

CREATE TABLE rider_notice_phrases (
    phrase_id   serial        PRIMARY KEY,
    company_id  integer       NOT NULL REFERENCES companies,
    phrase      varchar(511)  NOT NULL,
    created_at  timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX rider_notice_phrases_company ON rider_notice_phrases (company_id);
