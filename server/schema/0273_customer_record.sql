-- The full customer record of the customer panel: the fields the order
-- window's short save leaves at their defaults, and the customer's further
-- phone numbers. Widths are those the client reads them with.
--   customers.col21       directions text (약도)
--   customers.order_memo  remarks (적요)
--   customers.col24       business client id
ALTER TABLE customers
    ADD COLUMN customer_no        integer      NOT NULL DEFAULT 0,
    ADD COLUMN no_done_happycall  boolean      NOT NULL DEFAULT false,  -- no SMS when the order is completed
    ADD COLUMN web_id             varchar(39)  NOT NULL DEFAULT '',     -- internet login id
    ADD COLUMN web_pwd_hash       text         NOT NULL DEFAULT '',     -- its password, crypt() hash
    ADD COLUMN rights             integer      NOT NULL DEFAULT 0,      -- 0 일반, 1 부서장, 2 관리자
    ADD COLUMN tel_plain          varchar(39)  NOT NULL DEFAULT '',     -- 일반전화
    ADD COLUMN fax                varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN mobile             varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN email              varchar(511) NOT NULL DEFAULT '',
    ADD COLUMN registered         timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    ADD COLUMN distance_fare      integer      NOT NULL DEFAULT 0,
    ADD COLUMN salesman_id        integer      NOT NULL DEFAULT 0,
    ADD COLUMN salesman_name      varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN dong_code          integer      NOT NULL DEFAULT 0,
    ADD COLUMN discount_base      integer      NOT NULL DEFAULT 0,
    ADD COLUMN discount           integer      NOT NULL DEFAULT 0,
    ADD COLUMN discount_unit      integer      NOT NULL DEFAULT 1,      -- 0 원, 1 %
    ADD COLUMN mileage_base       integer      NOT NULL DEFAULT 0,
    ADD COLUMN mileage_amount     integer      NOT NULL DEFAULT 0,
    ADD COLUMN mileage_unit       integer      NOT NULL DEFAULT 0,      -- 0 원, 1 %
    ADD COLUMN biz_mileage        integer      NOT NULL DEFAULT 0,      -- earned by the business client
    ADD COLUMN mileage_pay_kinds  integer      NOT NULL DEFAULT 0,      -- order payment kinds that earn mileage
    ADD COLUMN sido               varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN gugun              varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN saved_by           integer      NOT NULL DEFAULT 0;      -- the operator of the last save

-- One internet login id for one customer, whatever the case.
CREATE UNIQUE INDEX customers_web_id ON customers (lower(web_id)) WHERE web_id <> '';

-- Further phone numbers of a customer, each number once per company.
CREATE TABLE customer_phones (
    phone_id     serial       PRIMARY KEY,
    customer_id  integer      NOT NULL REFERENCES customers ON DELETE CASCADE,
    company_id   integer      NOT NULL REFERENCES companies,
    tel          varchar(39)  NOT NULL CHECK (tel <> ''),
    UNIQUE (company_id, tel)
);
CREATE INDEX customer_phones_customer ON customer_phones (customer_id, phone_id);

