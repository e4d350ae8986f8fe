-- New orders from the order window: who registered an order, the texts of
-- its customer charge and consignment, the business departments with their
-- spending limits, the riders' terminal kind and the change log.
ALTER TABLE tbOrder
    ADD COLUMN register_operator_id integer NOT NULL DEFAULT 0,
    ADD COLUMN charge_memo varchar(511) NOT NULL DEFAULT '',
    ADD COLUMN company_link integer NOT NULL DEFAULT 0,
    ADD COLUMN head_office integer NOT NULL DEFAULT 0;

-- Consignment details of an order (invoice number, from, to, bus, car number,
-- memo, departure and arrival).
CREATE TABLE tbOrderConsign (
    order_id    integer      PRIMARY KEY REFERENCES tbOrder ON DELETE CASCADE,
    invoice_no  varchar(39)  NOT NULL DEFAULT '',
    from_place  varchar(39)  NOT NULL DEFAULT '',
    to_place    varchar(39)  NOT NULL DEFAULT '',
    bus         varchar(39)  NOT NULL DEFAULT '',
    car_no      varchar(39)  NOT NULL DEFAULT '',
    memo        varchar(511) NOT NULL DEFAULT '',
    departs     timestamp(0),
    arrives     timestamp(0)
);

-- Departments of business clients. A positive limit_amount caps what the
-- department's customers are charged per period: monthly from day
-- reference_day (limit_mode 0) or weekly from weekday reference_day
-- (limit_mode 1, 1 = Sunday).
CREATE TABLE biz_departments (
    dept_id        serial       PRIMARY KEY,
    company_id     integer      NOT NULL,
    biz_id         integer      NOT NULL DEFAULT 0,
    name           varchar(39)  NOT NULL,
    limit_amount   integer      NOT NULL DEFAULT 0,
    limit_mode     integer      NOT NULL DEFAULT 0 CHECK (limit_mode IN (0, 1)),
    reference_day  integer      NOT NULL DEFAULT 1 CHECK (reference_day BETWEEN 1 AND 31)
);
ALTER TABLE customers ADD COLUMN dept_id integer NOT NULL DEFAULT 0;
CREATE INDEX customers_dept ON customers (dept_id) WHERE dept_id > 0;

-- Riders whose terminal runs Android (only they take orders paid by card at
-- the origin or destination).
ALTER TABLE riders ADD COLUMN android boolean NOT NULL DEFAULT false;

-- What happened to an order, newest last.
CREATE TABLE tbOrderLog (
    log_id        bigserial     PRIMARY KEY,
    order_id      integer       NOT NULL,
    created       timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    state         integer       NOT NULL DEFAULT 0,
    rider_id      integer       NOT NULL DEFAULT 0,
    operator_id   integer       NOT NULL DEFAULT 0,
    operator_name varchar(39)   NOT NULL DEFAULT '',
    description   varchar(511)  NOT NULL DEFAULT ''
);
CREATE INDEX tbOrderLog_order ON tbOrderLog (order_id, log_id);
