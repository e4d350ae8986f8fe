-- The logged-in operator changes the own password. Returns 1 when it was
-- changed; 0 when the old password is wrong; -3 while the login id is locked
-- after too many refusals; -2 when the new password (trimmed, as the login
-- trims) is shorter than 4 characters or longer than the 72 bytes a hash
-- keeps. The old password is checked as a login is: a wrong one counts as a
-- refused login of the operator's login id, one attempt after the other
-- (corv_login_lock).
CREATE OR REPLACE FUNCTION ca_ChangePwd(p_user integer, p_old text, p_new text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_user integer := corv_check_operator(p_user);
    v_login text;
    v_result integer;
BEGIN
    SELECT o.login_id INTO v_login FROM operators o WHERE o.user_id = v_user AND NOT o.retired;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    PERFORM corv_login_lock(v_login);
    BEGIN
        v_result := corv_change_password(v_user, v_login, p_old, p_new);
    EXCEPTION WHEN OTHERS OR query_canceled THEN
        PERFORM corv_login_unlock(v_login);
        RAISE;
    END;
    PERFORM corv_login_unlock(v_login);
    RETURN v_result;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ChangePwd(integer, text, text) TO corvantis;

CREATE OR REPLACE FUNCTION corv_change_password(p_user integer, p_login text, p_old text, p_new text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_new text := btrim(COALESCE(p_new, ''));
    v_id integer;
BEGIN
    v_id := corv_login_check(p_login, btrim(COALESCE(p_old, '')));
    IF v_id = -1 THEN
        RETURN -3;
    END IF;
    IF v_id IS DISTINCT FROM p_user THEN
        RETURN 0;
    END IF;
    IF length(v_new) < 4 OR octet_length(v_new) > 72 THEN
        RETURN -2;
    END IF;
    UPDATE operators
       SET password_hash = corv_password_hash(v_new), changed_by = p_user, changed = localtimestamp(0)
     WHERE user_id = p_user;
    RETURN 1;
END $$;
