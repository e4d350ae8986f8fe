-- A customer's standing fare adjustment in won: above 0 a surcharge, below 0
-- a discount, offered when the customer is taken as the orderer by id.
ALTER TABLE customers ADD COLUMN fare_adjust integer NOT NULL DEFAULT 0;

-- Places a customer often sends from or to (주요 거래처), saved from the
-- order window's origin or destination block.
CREATE TABLE customer_important_places (
    place_id     serial        PRIMARY KEY,
    customer_id  integer       NOT NULL REFERENCES customers ON DELETE CASCADE,
    biz_id       integer       NOT NULL DEFAULT 0,
    name         varchar(39)   NOT NULL DEFAULT '',
    contact      varchar(39)   NOT NULL DEFAULT '',
    dept         varchar(39)   NOT NULL DEFAULT '',
    dong         varchar(511)  NOT NULL DEFAULT '',
    phone        varchar(39)   NOT NULL DEFAULT '',
    address      varchar(2047) NOT NULL DEFAULT '',
    pos_x        integer       NOT NULL DEFAULT 0,
    pos_y        integer       NOT NULL DEFAULT 0,
    code1        varchar(39)   NOT NULL DEFAULT '',
    code2        varchar(39)   NOT NULL DEFAULT '',
    phone2       varchar(39)   NOT NULL DEFAULT '',
    created      timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX customer_important_places_customer ON customer_important_places (customer_id);
