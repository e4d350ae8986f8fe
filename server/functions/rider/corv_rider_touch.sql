-- Marks a rider's row changed for the detection read after a change of an
-- order he holds or held. A session of another head office than the rider's
-- leaves a touch row instead of locking his office's status row.
CREATE OR REPLACE FUNCTION corv_rider_touch(p_rider integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_writer integer := corv_session_office_or_null();
BEGIN
    IF v_writer IS NULL
       OR EXISTS (SELECT 1 FROM riders r JOIN companies c ON c.company_id = r.company_id
                   WHERE r.rider_id = p_rider AND c.parent_code = v_writer) THEN
        UPDATE rider_status SET changed_at = clock_timestamp() WHERE rider_id = p_rider;
    ELSE
        INSERT INTO rider_status_touches (rider_id) VALUES (p_rider);
    END IF;
END $$;
