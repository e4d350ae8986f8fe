-- The riders' deposit ledger and the companies' contact book.

-- Movements of a rider's deposit account. kind: 0 현금, 1 송금, 2 입금,
-- 3 신용, 4 오더, 5 콜비이전, 6 일비, 7 기타, 8 재접, 9 출금, 10 적립금,
-- 11 현금카드, 12 미수. balance is the rider's balance after the movement
-- (riders.balance holds the current one).
CREATE TABLE rider_coin_ledger (
    ledger_id      bigserial     PRIMARY KEY,
    rider_id       integer       NOT NULL REFERENCES riders ON DELETE CASCADE,
    company_id     integer       NOT NULL DEFAULT 0,   -- the company that booked it
    kind           integer       NOT NULL,
    amount         integer       NOT NULL,
    balance        integer       NOT NULL,
    memo           varchar(2047) NOT NULL DEFAULT '',
    order_id       integer       NOT NULL DEFAULT 0,   -- an order's charge; 0 for none
    operator_id    integer       NOT NULL DEFAULT 0,
    operator_name  varchar(39)   NOT NULL DEFAULT '',
    booked_at      timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX rider_coin_ledger_rider ON rider_coin_ledger (rider_id, booked_at);

-- Contact entries. kind 1: an entry of the company; kind 0: shared by the
-- companies of its company group.
CREATE TABLE contacts (
    contact_id   serial        PRIMARY KEY,
    kind         integer       NOT NULL CHECK (kind IN (0, 1)),
    company_id   integer       NOT NULL REFERENCES companies,
    group_code   integer       NOT NULL DEFAULT 0,
    name         varchar(39)   NOT NULL,
    phone        varchar(39)   NOT NULL DEFAULT '',
    memo         varchar(511)  NOT NULL DEFAULT '',
    changed_by   integer       NOT NULL DEFAULT 0,
    changed      timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX contacts_company ON contacts (company_id);
CREATE INDEX contacts_group ON contacts (group_code) WHERE kind = 0;
