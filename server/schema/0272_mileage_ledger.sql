-- Mileage (적립금) of customers and business clients: the balance stays on
-- the owner's row (customers.mileage, biz_clients.mileage); every change of
-- it is one ledger row with the balance after it, written in the same
-- transaction (ca_SetMileage).
ALTER TABLE biz_clients ADD COLUMN mileage integer NOT NULL DEFAULT 0;

CREATE TABLE mileage_ledger (
    entry_id    bigserial     PRIMARY KEY,
    owner_kind  smallint      NOT NULL CHECK (owner_kind IN (0, 1)), -- 0 customer, 1 business client
    owner_id    integer       NOT NULL,
    amount      integer       NOT NULL,
    total       integer       NOT NULL,                              -- the balance after this entry
    kind        integer       NOT NULL CHECK (kind IN (0, 1)),       -- 0 earned by an order, 1 credit
    memo        varchar(511)  NOT NULL DEFAULT '',
    company_id  integer       NOT NULL,
    user_id     integer       NOT NULL,
    created     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX mileage_ledger_owner ON mileage_ledger (owner_kind, owner_id, created, entry_id);
