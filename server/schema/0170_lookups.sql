-- Business clients of a company, the call centres the companies belong to,
-- the customer groups of a company, and an index for the calls under way.

-- A business client (거래처). pay_kind: 0 현금, 1 신용, 2 전자, 3 장부, 4 송금, 5 카드.
CREATE TABLE biz_clients (
    biz_id      serial       PRIMARY KEY,
    company_id  integer      NOT NULL REFERENCES companies,
    name        varchar(40)  NOT NULL,
    manager     varchar(40)  NOT NULL DEFAULT '',
    tel         varchar(40)  NOT NULL DEFAULT '',
    pay_kind    integer      NOT NULL DEFAULT 0 CHECK (pay_kind BETWEEN 0 AND 5)
);
CREATE INDEX biz_clients_company ON biz_clients (company_id, name);
CREATE INDEX biz_departments_biz ON biz_departments (company_id, biz_id);

-- A call centre; companies.center_code names it.
CREATE TABLE call_centres (
    center_id       integer      PRIMARY KEY,
    name            varchar(80)  NOT NULL,
    representative  varchar(80)  NOT NULL DEFAULT '',
    tel             varchar(40)  NOT NULL DEFAULT '',
    fax             varchar(40)  NOT NULL DEFAULT ''
);

-- Customer groups of a company (the fare table picks one).
CREATE TABLE customer_groups (
    group_id    serial       PRIMARY KEY,
    company_id  integer      NOT NULL REFERENCES companies,
    name        varchar(40)  NOT NULL
);
CREATE INDEX customer_groups_company ON customer_groups (company_id, name);

-- Orders under way (배차, 진행, 픽업), read every few seconds by each client.
CREATE INDEX tbOrder_under_way ON tbOrder (company_id) WHERE state IN (3, 4, 5);
