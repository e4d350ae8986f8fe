-- One line per save of a rider's master record: who saved it, when, the
-- rider's name and number as saved, new (0) or changed (1), and what changed.
-- Kept when the rider goes: no reference to riders.
CREATE TABLE rider_history (
    history_id     serial        PRIMARY KEY,
    rider_id       integer       NOT NULL,
    company_id     integer       NOT NULL,
    operator_id    integer       NOT NULL,
    operator_name  varchar(39)   NOT NULL,
    saved_at       timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    rider_name     varchar(39)   NOT NULL,
    rider_no       integer       NOT NULL,
    edit_flag      integer       NOT NULL CHECK (edit_flag IN (0, 1)),
    content        varchar(511)  NOT NULL
);
CREATE INDEX rider_history_rider ON rider_history (rider_id, saved_at);

-- The virtual account numbers a head office may hand to its riders, by bank:
-- a number is free while rider_id is NULL.
CREATE TABLE virtual_account_pool (
    bank_code    integer       NOT NULL REFERENCES virtual_account_banks,
    account_no   varchar(39)   NOT NULL,
    parent_code  integer       NOT NULL,
    rider_id     integer,
    assigned_at  timestamp(0),
    PRIMARY KEY (bank_code, account_no)
);
CREATE INDEX virtual_account_pool_free ON virtual_account_pool (parent_code, bank_code, account_no)
    WHERE rider_id IS NULL;
CREATE UNIQUE INDEX virtual_account_pool_rider ON virtual_account_pool (rider_id) WHERE rider_id IS NOT NULL;
