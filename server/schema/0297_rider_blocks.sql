-- Riders a company has barred from its orders.
CREATE TABLE rider_blocks (
    block_id    serial        PRIMARY KEY,
    company_id  integer       NOT NULL REFERENCES companies,
    rider_id    integer       NOT NULL REFERENCES riders,
    reason      varchar(511)  NOT NULL DEFAULT '',
    user_id     integer       NOT NULL DEFAULT 0,
    blocked_at  timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    UNIQUE (company_id, rider_id)
);
CREATE INDEX rider_blocks_rider ON rider_blocks (rider_id);

-- Rider groups are read and checked per company.
CREATE INDEX rider_groups_company ON rider_groups (company_id);
