-- Orders put into the program company's shared pool: one row per order while
-- it is there. The order's partner_share column follows it once the office
-- confirms the share (ca_SetLogiShare).
CREATE TABLE tbCoaliOrder (
    order_id     integer      PRIMARY KEY,
    share_value  integer      NOT NULL,
    company_id   integer      NOT NULL,
    operator_id  integer      NOT NULL DEFAULT 0,
    shared_at    timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
