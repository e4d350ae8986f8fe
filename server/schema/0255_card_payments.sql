-- Card payments of orders, written by the payment side (the company web
-- server's payment pages), read by the client for the transaction id of a
-- payment to cancel. An order may be paid, cancelled and paid again: one row
-- per payment. result 100 paid, 200 cancelled. Orders move to tbOrderOld
-- with their ids, so the rows do not reference tbOrder.
CREATE TABLE tbCardPayment (
    payment_id   serial       PRIMARY KEY,
    order_id     integer      NOT NULL,
    tid          varchar(39)  NOT NULL,
    result       integer      NOT NULL DEFAULT 100 CHECK (result IN (100, 200)),
    amount       integer      NOT NULL DEFAULT 0,
    paid_at      timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    cancelled_at timestamp(0)
);
CREATE INDEX tbCardPayment_order ON tbCardPayment (order_id, payment_id);
