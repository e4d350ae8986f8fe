-- Sets a new password for an operator on behalf of another. Returns 1 when
-- it was set; 0 when the password (trimmed) is not 4 to 16 characters, or
-- the operator changed is not one of the head office of the acting operator
-- (who must be the operator logged in on this connection and still
-- working). The refusals counted against the login id are cleared with it.
CREATE OR REPLACE FUNCTION ca_InitPwd(p_user integer, p_password text, p_actor integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_actor integer := corv_check_operator(p_actor);
    v_password text := btrim(COALESCE(p_password, ''));
    v_login text;
BEGIN
    IF length(v_password) NOT BETWEEN 4 AND 16 THEN
        RETURN 0;
    END IF;
    UPDATE operators t
       SET password_hash = corv_password_hash(v_password), changed_by = v_actor, changed = localtimestamp(0)
      FROM companies tc
     WHERE t.user_id = p_user AND tc.company_id = t.company_id
       AND EXISTS (SELECT 1 FROM operators a JOIN companies ac ON ac.company_id = a.company_id
                    WHERE a.user_id = v_actor AND NOT a.retired AND ac.parent_code = tc.parent_code)
    RETURNING t.login_id INTO v_login;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    DELETE FROM login_failures WHERE login_id = v_login;
    RETURN 1;
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_InitPwd(integer, text, integer) TO corvantis;
