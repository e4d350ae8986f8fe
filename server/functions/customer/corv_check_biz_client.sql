-- A business client whose rows a procedure reads must be one of a company of
-- the session's head office. Returns the client's company, 0 for an unknown
-- client (nothing to read).
CREATE OR REPLACE FUNCTION corv_check_biz_client(p_biz integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
    v_parent integer;
BEGIN
    SELECT b.company_id, co.parent_code INTO v_company, v_parent
      FROM biz_clients b JOIN companies co ON co.company_id = b.company_id
     WHERE b.biz_id = p_biz;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF v_parent IS DISTINCT FROM v_session.parent_code THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('business client %s is not a client of the logged-in head office', p_biz);
    END IF;
    RETURN v_company;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    -- raised again in place, as in corv_session: a time-out in the read above
    -- shows the client no statement of it
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
