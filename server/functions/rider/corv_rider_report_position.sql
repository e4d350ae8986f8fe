-- A rider terminal's position report (map grid x, y): the rider's status row
-- takes the position and the report time and counts as connected. 1 when the
-- rider has a status row, 0 otherwise. The side that relays the terminals
-- runs it as the owner role; the client's role may not. Every rider reports
-- every few seconds: PL/pgSQL, so that the statement's plan stays with the
-- connection.
CREATE OR REPLACE FUNCTION corv_rider_report_position(p_rider integer, p_x integer, p_y integer)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE rider_status
       SET pos_x = GREATEST(p_x, 0), pos_y = GREATEST(p_y, 0), reported_at = localtimestamp(0), connected = true
     WHERE rider_id = p_rider;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;
