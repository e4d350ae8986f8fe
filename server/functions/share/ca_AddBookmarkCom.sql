-- Adds a designated hand-over target to the session's company. Arguments:
-- company, target company, the name to show (cut to 40 characters).
-- Returns 1 when added, 0 when it already was one, -1 for an unknown or
-- deleted target or the company itself.
CREATE OR REPLACE FUNCTION ca_AddBookmarkCom(p_company integer, p_target integer, p_name text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    IF p_target = p_company OR NOT EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_target AND NOT c.deleted) THEN
        RETURN -1;
    END IF;
    INSERT INTO handover_bookmarks (company_id, target_id, name)
    VALUES (p_company, p_target, corv_fit(COALESCE(p_name, ''), 40))
    ON CONFLICT DO NOTHING;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -1;
END $$;
GRANT EXECUTE ON FUNCTION ca_AddBookmarkCom(integer, integer, text) TO corvantis;
