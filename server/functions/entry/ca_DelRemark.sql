-- Deletes a saved remark of the operator's own company (the company whose
-- remarks the order window lists); a remark of any other company stays.
-- The number of remarks deleted, 0 or 1.
CREATE OR REPLACE FUNCTION ca_DelRemark(p_remark integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_count integer;
BEGIN
    DELETE FROM tbRemark r WHERE r.remark_id = p_remark AND r.company_id = v_session.company_id;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelRemark(integer) TO corvantis;
