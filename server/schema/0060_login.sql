-- Login and PC approval: the PCs each operator may log in from, approval
-- requests with their one-time numbers, the messages that carry the numbers
-- to the office administrator, and refused logins counted per login id.

-- The region (1-14) a company works in; 0 accepts every region.
ALTER TABLE companies ADD COLUMN region smallint NOT NULL DEFAULT 0;
-- Mobile number that receives the approval numbers of the company's PCs;
-- empty: the head office's number is used.
ALTER TABLE companies ADD COLUMN admin_phone varchar(39) NOT NULL DEFAULT '';
-- A new PC is approved at the operator's first login from it.
ALTER TABLE operators ADD COLUMN auto_approve_pc boolean NOT NULL DEFAULT false;

-- PCs approved for an operator, by installation id.
CREATE TABLE pc_approvals (
    user_id        integer      NOT NULL REFERENCES operators ON DELETE CASCADE,
    install_id     varchar(38)  NOT NULL,
    computer_name  varchar(39)  NOT NULL DEFAULT '',
    how            smallint     NOT NULL,  -- 1 approval number, 2 by the office, 3 automatically
    approved_by    integer      NOT NULL DEFAULT 0,
    approved       timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    last_login     timestamp(0),
    PRIMARY KEY (user_id, install_id)
);

-- Requests for approval. kind 0 waits for the office (staff screens);
-- kind 1 carries a one-time number, kept only as a hash, valid until
-- `expires` and for a limited number of attempts.
CREATE TABLE pc_approval_requests (
    request_id     serial       PRIMARY KEY,
    user_id        integer      NOT NULL REFERENCES operators ON DELETE CASCADE,
    install_id     varchar(38)  NOT NULL,
    computer_name  varchar(39)  NOT NULL DEFAULT '',
    kind           smallint     NOT NULL CHECK (kind IN (0, 1)),
    name           varchar(39)  NOT NULL DEFAULT '',
    phone          varchar(39)  NOT NULL DEFAULT '',
    number_hash    text,
    expires        timestamp(3),
    attempts       integer      NOT NULL DEFAULT 0,
    state          smallint     NOT NULL DEFAULT 0,  -- 0 open, 1 approved, 2 refused or expired, 3 replaced
    created        timestamp(3) NOT NULL DEFAULT localtimestamp(3)
);
CREATE INDEX pc_approval_requests_pc ON pc_approval_requests (user_id, install_id, state);

-- Text messages waiting for the SMS gateway: the approval numbers sent to
-- the administrators.
CREATE TABLE auth_sms_outbox (
    sms_id      bigserial    PRIMARY KEY,
    company_id  integer      NOT NULL,
    phone       varchar(39)  NOT NULL,
    message     text         NOT NULL,
    created     timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    sent        boolean      NOT NULL DEFAULT false
);

-- Refused logins, per login id as typed.
CREATE TABLE login_failures (
    login_id  varchar(39)  NOT NULL,
    failed    timestamp(3) NOT NULL DEFAULT localtimestamp(3)
);
CREATE INDEX login_failures_login ON login_failures (login_id, failed);

INSERT INTO server_settings (name, value) VALUES
    ('login_fail_limit', 10),            -- refusals within the window that lock a login id
    ('login_fail_window_seconds', 600),
    ('pc_auth_number_seconds', 180),     -- life of an approval number
    ('pc_auth_attempt_limit', 5),        -- tries of one approval number
    ('pc_auth_requests_per_hour', 5);    -- requests of one operator from one PC
