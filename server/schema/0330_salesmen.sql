-- Salesmen of a company. A customer names one (customers.salesman_id, with
-- its name kept in customers.salesman_name), and the salesman earns a fee on
-- those customers' orders: fee_kind 0 is a percentage of the commission (at
-- most 100), 1 an amount in won per order. The password is kept as a
-- crypt() hash only.
CREATE TABLE salesmen (
    salesman_id  serial       PRIMARY KEY,
    company_id   integer      NOT NULL REFERENCES companies,
    name         varchar(39)  NOT NULL,
    phone        varchar(19)  NOT NULL DEFAULT '',
    memo         varchar(511) NOT NULL DEFAULT '',
    fee          integer      NOT NULL DEFAULT 0,
    fee_kind     integer      NOT NULL DEFAULT 0 CHECK (fee_kind IN (0, 1)),
    login_id     varchar(39)  NOT NULL DEFAULT '',
    pwd_hash     text         NOT NULL DEFAULT '',
    created_by   integer      NOT NULL DEFAULT 0,
    created      timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    CHECK (fee_kind <> 0 OR fee <= 100)
);
CREATE INDEX salesmen_company ON salesmen (company_id);

-- The customers of a salesman.
CREATE INDEX customers_salesman ON customers (salesman_id) WHERE salesman_id <> 0;
