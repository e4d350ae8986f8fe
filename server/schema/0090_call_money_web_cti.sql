-- Call money: a company's prepaid balance for calls, kept as a ledger of
-- charges (positive) and call fees (negative). The balance is the sum.
CREATE TABLE tbCallMoney (
    entry_id    bigserial     PRIMARY KEY,
    company_id  integer       NOT NULL,
    amount      integer       NOT NULL,
    memo        varchar(127)  NOT NULL DEFAULT '',
    created     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbCallMoney_company ON tbCallMoney (company_id);

-- Calls announced by the web caller-ID service; the send log carries the
-- row id to the clients (type 32). call_state is the service's state text
-- ("180" while the phone rings).
CREATE TABLE tbWebCti (
    cti_id      serial        PRIMARY KEY,
    company_id  integer       NOT NULL DEFAULT 0,
    phone       varchar(39)   NOT NULL DEFAULT '',
    line        varchar(39)   NOT NULL DEFAULT '',
    extension   varchar(39)   NOT NULL DEFAULT '',
    call_state  varchar(39)   NOT NULL DEFAULT '',
    created     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
