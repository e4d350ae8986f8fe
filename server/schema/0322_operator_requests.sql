-- operators.all_companies keeps the scope of the operator's company list as
-- the client's list setting stores it: false every company of the head
-- office, true only the companies listed in operator_companies.
COMMENT ON COLUMN operators.all_companies IS
    'scope of the company list: false every company of the head office, true only operator_companies';

-- Requests to the software operator and their answers: a request has parent
-- 0, an answer the id of its request (and goes with it).
CREATE TABLE IF NOT EXISTS tbDemand (
    demand_id   serial        PRIMARY KEY,
    parent_id   integer       NOT NULL DEFAULT 0,
    user_id     integer       NOT NULL,
    company_id  integer       NOT NULL,
    title       varchar(49)   NOT NULL DEFAULT '',
    body        varchar(249)  NOT NULL DEFAULT '',
    writer      varchar(24)   NOT NULL DEFAULT '',
    status      varchar(49)   NOT NULL DEFAULT '',
    written     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS tbDemand_written ON tbDemand (written);
CREATE INDEX IF NOT EXISTS tbDemand_company ON tbDemand (company_id, written);
CREATE INDEX IF NOT EXISTS tbDemand_parent ON tbDemand (parent_id) WHERE parent_id <> 0;

-- Companies whose operators answer and delete the requests of every company.
CREATE TABLE IF NOT EXISTS demand_answerers (
    company_id  integer  PRIMARY KEY
);
INSERT INTO demand_answerers (company_id) VALUES (1), (516), (599) ON CONFLICT (company_id) DO NOTHING;
