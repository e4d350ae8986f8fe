-- A deleted rider stays in the table (his orders and ledger keep him) but is
-- listed nowhere; who deleted him is kept beside.
ALTER TABLE riders ADD COLUMN deleted boolean NOT NULL DEFAULT false;

CREATE TABLE rider_delete_log (
    log_id         serial        PRIMARY KEY,
    rider_id       integer       NOT NULL,
    company_id     integer       NOT NULL,
    operator_id    integer       NOT NULL,
    operator_name  varchar(39)   NOT NULL,
    login_name     varchar(39)   NOT NULL,
    deleted_at     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX rider_delete_log_rider ON rider_delete_log (rider_id);
