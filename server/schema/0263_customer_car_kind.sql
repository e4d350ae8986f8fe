-- Column 40 of the customer rows is the customer's vehicle kind, which an
-- orderer pick puts into the order window; -1 means none. Nothing wrote the
-- column before, so its zeros are "none".
ALTER TABLE customers RENAME COLUMN col40 TO car_kind;
ALTER TABLE customers ALTER COLUMN car_kind SET DEFAULT -1;
UPDATE customers SET car_kind = -1 WHERE car_kind = 0;
