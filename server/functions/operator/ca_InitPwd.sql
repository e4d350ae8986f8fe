-- Sets a new password for another operator on behalf of an administrator.
-- Returns 1 when it was set; 0 when the password (trimmed) is not 4 to 16
-- characters, the operator is the acting one, or the acting operator (who
-- must be the operator logged in on this connection and still working) may
-- not change that operator: not an administrator within whose reach the
-- operator is, holding every right the operator holds at a level no higher
-- (corv_may_manage_operator). The operator's row is locked before that is
-- checked, so that a change of its rights or level in flight is waited for
-- and judged as it ends. The refusals counted against the login id at its
-- head office are cleared with it.
CREATE OR REPLACE FUNCTION ca_InitPwd(p_user integer, p_password text, p_actor integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_actor integer := corv_check_operator(p_actor);
    v_parent integer := corv_session_parent();
    v_password text := btrim(COALESCE(p_password, ''));
    v_login text;
    v_office integer;
BEGIN
    IF length(v_password) NOT BETWEEN 4 AND 16 OR p_user IS NOT DISTINCT FROM v_actor THEN
        RETURN 0;
    END IF;
    -- Another office's operator is refused before the row is locked.
    IF NOT EXISTS (SELECT 1 FROM operators t JOIN companies tc ON tc.company_id = t.company_id
                    WHERE t.user_id = p_user AND tc.parent_code = v_parent) THEN
        RETURN 0;
    END IF;
    PERFORM 1 FROM operators t WHERE t.user_id = p_user FOR UPDATE;
    IF NOT corv_may_manage_operator(p_user) THEN
        RETURN 0;
    END IF;
    UPDATE operators t
       SET password_hash = corv_password_hash(v_password), changed_by = v_actor, changed = localtimestamp(0)
      FROM companies tc
     WHERE t.user_id = p_user AND tc.company_id = t.company_id
    RETURNING t.login_id, tc.parent_code INTO v_login, v_office;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    DELETE FROM login_failures WHERE login_id = v_login AND office = v_office;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_InitPwd(integer, text, integer) TO corvantis;
