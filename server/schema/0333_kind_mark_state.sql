-- Who registered a kind or unkind mark, and its cancellation: state 0 in
-- use, -1 cancelled (with the cancelling operator, time and reason).
ALTER TABLE rider_kind_marks
    ADD COLUMN operator_id   integer       NOT NULL DEFAULT 0,
    ADD COLUMN state         integer       NOT NULL DEFAULT 0,
    ADD COLUMN cancel_reason varchar(2047) NOT NULL DEFAULT '',
    ADD COLUMN cancelled_by  integer       NOT NULL DEFAULT 0,
    ADD COLUMN cancelled_at  timestamp(0);
CREATE INDEX rider_kind_marks_registered ON rider_kind_marks (registered);
