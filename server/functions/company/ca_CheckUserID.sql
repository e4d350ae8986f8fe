-- Whether a login id is free for a new company login: 1 free, 0 taken (or
-- empty). Login ids are unique over every company.
CREATE OR REPLACE FUNCTION ca_CheckUserID(p_login text)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_login text := corv_login_key(p_login);
BEGIN
    IF v_login = '' OR EXISTS (SELECT 1 FROM operators o WHERE o.login_id = v_login) THEN
        RETURN 0;
    END IF;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CheckUserID(text) TO corvantis;
