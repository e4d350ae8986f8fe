-- Price of one SMS in won, per company; company 0 holds the price of every
-- company without one of its own.
CREATE TABLE tbSmsPrice (
    company_id  integer        PRIMARY KEY,
    price       numeric(10, 2) NOT NULL CHECK (price >= 0),
    changed     timestamp(0)   NOT NULL DEFAULT localtimestamp(0)
);
