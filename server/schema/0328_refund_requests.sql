-- Refund requests as the bank relay sees them: who asked, the account the
-- money goes to (as it stood when asked) and the relay's last answer. The
-- request number the relay knows is rebate_id.
ALTER TABLE tbCallMoneyRebate
    ADD COLUMN user_id         integer      NOT NULL DEFAULT 0,
    ADD COLUMN bank_code       integer      NOT NULL DEFAULT 0,
    ADD COLUMN bank_name       varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN account_no      varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN account_holder  varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN result_code     varchar(4)   NOT NULL DEFAULT '',
    ADD COLUMN relayed         timestamp(0);
CREATE INDEX tbCallMoneyRebate_company ON tbCallMoneyRebate (company_id, requested);

-- Instant withdrawals of riders' deposits to their own accounts, written by
-- the payment side; result is its text.
CREATE TABLE tbRiderSendMoney (
    send_id     serial        PRIMARY KEY,
    company_id  integer       NOT NULL REFERENCES companies,
    rider_id    integer       NOT NULL REFERENCES riders,
    amount      integer       NOT NULL CHECK (amount > 0),
    result      varchar(39)   NOT NULL DEFAULT '',
    requested   timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbRiderSendMoney_company ON tbRiderSendMoney (company_id, requested);

-- Money that arrived through a virtual bank account: a rider's (rider_id)
-- or the company's own (rider_id NULL).
CREATE TABLE tbVirtualDeposit (
    deposit_id  serial        PRIMARY KEY,
    company_id  integer       NOT NULL REFERENCES companies,
    rider_id    integer       REFERENCES riders,
    amount      integer       NOT NULL,
    memo        varchar(39)   NOT NULL DEFAULT '',
    deposited   timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbVirtualDeposit_company ON tbVirtualDeposit (company_id, deposited);
