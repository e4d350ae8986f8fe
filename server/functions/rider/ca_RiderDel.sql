-- Deletes a rider of the session's head office from the rider list: he is
-- marked deleted and departed (today), his orders and ledger stay, and the
-- session's operator is logged. p_login is the login name the client sends;
-- the log keeps the session's own operator beside it.
-- 1 = deleted; -1 the operator lacks the rider-administration right; -2 no
-- such rider (or deleted already); -3 a rider of another head office.
CREATE OR REPLACE FUNCTION ca_RiderDel(p_rider integer, p_login text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_operator operators;
    v_rider riders;
    v_parent integer;
BEGIN
    SELECT * INTO v_operator FROM operators o WHERE o.user_id = v_session.user_id;
    IF NOT FOUND OR NOT corv_has_right('rider_admin') THEN
        RETURN -1;
    END IF;
    -- The head office is checked before the rider is locked: another
    -- office's rider is never held up by this call.
    SELECT c.parent_code INTO v_parent
      FROM riders r LEFT JOIN companies c ON c.company_id = r.company_id WHERE r.rider_id = p_rider;
    IF FOUND AND v_parent IS DISTINCT FROM v_session.parent_code THEN
        RETURN -3;
    END IF;
    SELECT r.* INTO v_rider FROM riders r WHERE r.rider_id = p_rider FOR UPDATE;
    IF NOT FOUND OR v_rider.deleted THEN
        RETURN -2;
    END IF;
    SELECT c.parent_code INTO v_parent FROM companies c WHERE c.company_id = v_rider.company_id;
    IF v_parent IS DISTINCT FROM v_session.parent_code THEN
        RETURN -3;
    END IF;
    UPDATE riders
       SET deleted = true,
           retired = true,
           leave_date = CASE WHEN v_rider.retired THEN v_rider.leave_date ELSE localtimestamp(0) END
     WHERE rider_id = p_rider;
    INSERT INTO rider_delete_log (rider_id, company_id, operator_id, operator_name, login_name)
    VALUES (p_rider, v_rider.company_id, v_operator.user_id, left(v_operator.name, 39),
            corv_fit(COALESCE(p_login, ''), 39));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderDel(integer, text) TO corvantis;
