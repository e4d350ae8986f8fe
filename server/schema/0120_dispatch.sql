-- Dispatch: the rider search by distance and the messages that a dispatch
-- sends to riders.

-- Handset kind of a rider's terminal (the codes the rider lists show).
ALTER TABLE riders ADD COLUMN handset_kind integer NOT NULL DEFAULT 0;

-- Riders near a point: a box search on the reported positions (0 = none).
CREATE INDEX rider_status_position ON rider_status USING gist (point(pos_x, pos_y))
    WHERE pos_x > 0 AND pos_y > 0;

-- Messages queued for riders by a dispatch: the terminal message, or the
-- SMS parts (part_no 1-4) to the rider's phone with the callback number.
CREATE TABLE rider_messages (
    message_id   bigserial    PRIMARY KEY,
    kind         varchar(3)   NOT NULL CHECK (kind IN ('pda', 'sms')),
    order_id     integer      NOT NULL,
    rider_id     integer      NOT NULL REFERENCES riders,
    recipient    varchar(39)  NOT NULL DEFAULT '',
    callback     varchar(19)  NOT NULL DEFAULT '',
    part_no      integer      NOT NULL DEFAULT 1,
    body         text         NOT NULL,
    operator     varchar(39)  NOT NULL DEFAULT '',
    created      timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX rider_messages_order ON rider_messages (order_id);
