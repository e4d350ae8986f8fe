-- The signatures a rider collects on the handset at the start (pickup) and
-- at the destination (delivery) of an order, as pen strokes: a signed 16-bit
-- little-endian point count, then that many x, y pairs of the same kind, in
-- pad pixels. The riders' terminals write them; the client only reads.
CREATE TABLE order_signatures (
    sign_id   bigserial    PRIMARY KEY,
    order_id  integer      NOT NULL,
    rider_id  integer      NOT NULL,
    which     integer      NOT NULL CHECK (which IN (0, 1)), -- 0 start, 1 destination
    info      integer      NOT NULL DEFAULT 0,               -- the handset's own value, kept as sent
    strokes   bytea        NOT NULL DEFAULT '\x'::bytea,
    signed_at timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX order_signatures_order ON order_signatures (order_id, rider_id, sign_id);
