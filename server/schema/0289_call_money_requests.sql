-- Call money: what each ledger row is, the part of a movement that is
-- virtual (charged to a branch by its centre: it counts in the balance but is
-- never refunded), refund and withdrawal requests, the companies that
-- approve refunds, and a centre's per-call fees and running cost.
ALTER TABLE tbCallMoney
    ADD COLUMN kind            smallint NOT NULL DEFAULT 0,  -- 0 charge or fee, 1 sent, 2 received, 3 virtual charge, 4 refund
    ADD COLUMN virtual_amount  integer  NOT NULL DEFAULT 0,  -- the virtual part of amount, same sign
    ADD COLUMN counterpart     integer  NOT NULL DEFAULT 0,  -- the other company of a transfer
    ADD COLUMN user_id         integer  NOT NULL DEFAULT 0;

-- A company's refund request: 1 pending, 2 cancelled, 0 approved (the
-- approval debits the ledger).
CREATE TABLE tbCallMoneyRebate (
    rebate_id   serial        PRIMARY KEY,
    company_id  integer       NOT NULL REFERENCES companies,
    amount      integer       NOT NULL CHECK (amount > 0),
    state       smallint      NOT NULL DEFAULT 1,
    requested   timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    decided     timestamp(0),
    decided_by  integer       NOT NULL DEFAULT 0   -- the company that cancelled or approved
);
CREATE INDEX tbCallMoneyRebate_pending ON tbCallMoneyRebate (company_id) WHERE state = 1;

-- Withdrawal requests of a company's call money.
CREATE TABLE tbCallMoneyWithdraw (
    request_id  serial        PRIMARY KEY,
    company_id  integer       NOT NULL REFERENCES companies,
    amount      integer       NOT NULL CHECK (amount > 0),
    name        varchar(39)   NOT NULL DEFAULT '',
    contact     varchar(39)   NOT NULL DEFAULT '',
    user_id     integer       NOT NULL DEFAULT 0,
    created     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);

-- The companies whose operators approve refunds.
CREATE TABLE call_money_approvers (
    company_id  integer  PRIMARY KEY
);
INSERT INTO call_money_approvers (company_id) VALUES (1), (516), (599);

-- A call centre's fees per call (below 100 a percentage, from 100 an amount
-- in won) and its running cost (charged daily at a thirtieth).
CREATE TABLE center_fees (
    company_id        integer       PRIMARY KEY REFERENCES companies,
    quick_cash_fee    integer       NOT NULL DEFAULT 0,
    quick_credit_fee  integer       NOT NULL DEFAULT 0,
    truck_cash_fee    integer       NOT NULL DEFAULT 0,
    truck_credit_fee  integer       NOT NULL DEFAULT 0,
    running_cost      integer       NOT NULL DEFAULT 0,
    changed           timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
