-- Dated memos about a customer, written from the order window's memo page.
CREATE TABLE customer_memos (
    memo_id      serial        PRIMARY KEY,
    customer_id  integer       NOT NULL REFERENCES customers ON DELETE CASCADE,
    writer       varchar(39)   NOT NULL DEFAULT '',
    content      varchar(255)  NOT NULL DEFAULT '',
    written      timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX customer_memos_customer ON customer_memos (customer_id, written);

-- The customer an important place was registered as (0: not registered).
ALTER TABLE customer_important_places ADD COLUMN registered_customer integer NOT NULL DEFAULT 0;
