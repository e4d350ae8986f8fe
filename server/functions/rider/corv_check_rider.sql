-- A rider whose rows a procedure reads or changes must be a rider of a
-- company of the session's head office. Returns the rider's company, 0 for
-- an unknown rider (nothing to read or change).
CREATE OR REPLACE FUNCTION corv_check_rider(p_rider integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
    v_parent integer;
BEGIN
    SELECT r.company_id, c.parent_code INTO v_company, v_parent
      FROM riders r JOIN companies c ON c.company_id = r.company_id
     WHERE r.rider_id = p_rider;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF v_parent IS DISTINCT FROM v_session.parent_code THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('rider %s is not a rider of the logged-in head office', p_rider);
    END IF;
    RETURN v_company;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    -- raised again in place, as in corv_session: a time-out in the read above
    -- shows the client no statement of it
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
