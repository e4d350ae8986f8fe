-- Riders held answerable for an order sent back to waiting, received or
-- inquiry by the board (the penalty form of the state change).
CREATE TABLE tbOrderPenalty (
    penalty_id    bigserial    PRIMARY KEY,
    order_id      integer      NOT NULL,
    rider_id      integer      NOT NULL,
    rider_company_id integer   NOT NULL DEFAULT 0,
    from_state    integer      NOT NULL,
    to_state      integer      NOT NULL,
    operator_id   integer      NOT NULL DEFAULT 0,
    created       timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbOrderPenalty_rider ON tbOrderPenalty (rider_id, created);
