-- SMS handed to the server for sending: one row per recipient. There is no
-- gateway here; a sender process would take the rows whose send time has
-- come. The charge for the messages is a negative call-money entry made in
-- the same transaction.
CREATE TABLE tbSmsOutbox (
    sms_id       bigserial     PRIMARY KEY,
    company_id   integer       NOT NULL,
    center_code  integer       NOT NULL,
    user_id      integer       NOT NULL,
    kind         integer       NOT NULL,
    phone        varchar(20)   NOT NULL,
    callback     varchar(20)   NOT NULL DEFAULT '',
    message      varchar(160)  NOT NULL,
    scheduled    boolean       NOT NULL,
    send_at      timestamp(0)  NOT NULL,
    price        numeric(10,2) NOT NULL,
    created      timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbSmsOutbox_company ON tbSmsOutbox (company_id, created);
