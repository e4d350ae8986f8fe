-- Moves the finished orders (완료 and 취소) of business days before the one
-- of p_now from the day's table into the archive, in one transaction; the
-- number moved. An order's business day is the date of its received time
-- (its registration time when it has none) less 4 hours 0 minutes 10
-- seconds. The day's table tells the clients of each removal (send log).
-- Run by the office's nightly job as the owner; not granted to the client.
CREATE OR REPLACE FUNCTION corv_archive_orders(p_now timestamp DEFAULT localtimestamp)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_moved integer;
BEGIN
    WITH gone AS (
        DELETE FROM tbOrder t
         WHERE t.state IN (6, 7)
           AND (COALESCE(t.dt_receive, t.dt_register) - interval '4 hours 10 seconds')::date
               < (p_now - interval '4 hours 10 seconds')::date
        RETURNING t.*
    )
    INSERT INTO tbOrderOld
    SELECT (jsonb_populate_record(NULL::tbOrderOld, to_jsonb(g))).* FROM gone g;
    GET DIAGNOSTICS v_moved = ROW_COUNT;
    RETURN v_moved;
END $$;
