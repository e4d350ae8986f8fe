-- What the terminals report about each rider: state, connection, last
-- position, duty, and the registered place. changed_at moves whenever
-- anything the rider rows carry changes (the status itself, the rider's
-- master record or an order the rider holds); the detection read asks for
-- the rows changed since a point in time with it.
CREATE TABLE rider_status (
    rider_id     integer      PRIMARY KEY REFERENCES riders ON DELETE CASCADE,
    state        integer      NOT NULL DEFAULT 0,
    connected    boolean      NOT NULL DEFAULT false,
    reported_at  timestamp(0) NOT NULL DEFAULT localtimestamp(0),  -- time1: last report
    col14        integer      NOT NULL DEFAULT 0,
    pos_x        integer      NOT NULL DEFAULT 0,                  -- map grid; 0 = no position
    pos_y        integer      NOT NULL DEFAULT 0,
    reg_place    varchar(39)  NOT NULL DEFAULT '',
    on_duty      boolean      NOT NULL DEFAULT false,
    kind_flag    boolean      NOT NULL DEFAULT true,
    kind_flag2   boolean      NOT NULL DEFAULT true,
    duty_start   timestamp(0) NOT NULL DEFAULT localtimestamp(0),  -- time2
    duty_end     timestamp(0) NOT NULL DEFAULT localtimestamp(0),  -- time3
    changed_at   timestamp(3) NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX rider_status_changed ON rider_status (changed_at);

-- Kind and unkind registrations customers made about a rider.
CREATE TABLE rider_kind_marks (
    mark_id     serial       PRIMARY KEY,
    rider_id    integer      NOT NULL REFERENCES riders ON DELETE CASCADE,
    company_id  integer      NOT NULL DEFAULT 0,
    kind        boolean      NOT NULL,            -- true 친절, false 불친절
    memo        varchar(511) NOT NULL DEFAULT '',
    registered  timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX rider_kind_marks_rider ON rider_kind_marks (rider_id);

CREATE FUNCTION rider_status_touch() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.changed_at := clock_timestamp();
    RETURN NEW;
END $$;
CREATE TRIGGER rider_status_touch BEFORE UPDATE ON rider_status
    FOR EACH ROW EXECUTE FUNCTION rider_status_touch();

-- Every rider has a status row from the start.
INSERT INTO rider_status (rider_id) SELECT rider_id FROM riders ON CONFLICT DO NOTHING;

CREATE FUNCTION riders_status_row() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO rider_status (rider_id) VALUES (NEW.rider_id) ON CONFLICT DO NOTHING;
    ELSE
        UPDATE rider_status SET changed_at = clock_timestamp() WHERE rider_id = NEW.rider_id;
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER riders_status_row AFTER INSERT OR UPDATE ON riders
    FOR EACH ROW EXECUTE FUNCTION riders_status_row();

-- An order that moves to or away from a rider, or changes state, changes the
-- rider's counts and current order text.
CREATE FUNCTION tbOrder_rider_touch() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND OLD.rider_id > 0 AND OLD.rider_id <> NEW.rider_id THEN
        UPDATE rider_status SET changed_at = clock_timestamp() WHERE rider_id = OLD.rider_id;
    END IF;
    IF NEW.rider_id > 0 THEN
        UPDATE rider_status SET changed_at = clock_timestamp() WHERE rider_id = NEW.rider_id;
    END IF;
    RETURN NULL;
END $$;
CREATE INDEX tbOrder_rider ON tbOrder (rider_id) WHERE rider_id > 0;
CREATE TRIGGER tbOrder_rider_touch AFTER INSERT OR UPDATE OF rider_id, state, dest_place ON tbOrder
    FOR EACH ROW EXECUTE FUNCTION tbOrder_rider_touch();
