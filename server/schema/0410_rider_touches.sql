-- An order change of one head office that concerns a rider of another (its
-- shared order dispatched to him, or taken away from him) must not lock that
-- office's status row of the rider: the rider's own office changes it all
-- day (duty, deposit, positions), and an open transaction of the first
-- office would hold all of that up. Such a change leaves a row of its own
-- here instead; the rider's change time (corv_rider_state) counts it, and
-- the rider's next status change clears what it covers.
CREATE TABLE rider_status_touches (
    touch_id    bigserial    PRIMARY KEY,
    rider_id    integer      NOT NULL,
    touched_at  timestamp(3) NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX rider_status_touches_rider ON rider_status_touches (rider_id, touched_at);

CREATE OR REPLACE FUNCTION tbOrder_rider_touch() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND OLD.rider_id > 0 AND OLD.rider_id <> NEW.rider_id THEN
        PERFORM corv_rider_touch(OLD.rider_id);
    END IF;
    IF NEW.rider_id > 0 THEN
        PERFORM corv_rider_touch(NEW.rider_id);
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION rider_status_touch() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    NEW.changed_at := clock_timestamp();
    DELETE FROM rider_status_touches x WHERE x.rider_id = NEW.rider_id AND x.touched_at <= NEW.changed_at;
    RETURN NEW;
END $$;
