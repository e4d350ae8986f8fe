-- Login of an operator from a PC. One row of 24 columns; column 1 is 0 when
-- the login id and password do not match, -3 while the login id is locked
-- after too many refusals, -2 when the PC is not approved for the login id
-- (whatever the password), -1 when the operator's company works in another
-- region, else the company code. Only the last carries the operator's
-- identity and rights; every refusal has them all 0 and empty. Only an
-- operator of the head office of the connection's login logs in here.
-- An operator marked auto_approve_pc gets a new PC approved here.
-- The accepted login opens a session (corv_session_issue), binds this
-- connection to it and hands the resume token in column 24; the client binds
-- every later connection with it (ca_SessionResume). A refusal leaves the
-- connection as it was. Refusals are counted where a rollback cannot take
-- them back (corv_login_check).
-- (Dropped first: column 24 was added to the row.)
DROP FUNCTION IF EXISTS ca_LoginAuth6(text, text, text, text, integer);
CREATE FUNCTION ca_LoginAuth6(p_login text, p_password text, p_install text,
                                         p_computer text, p_region integer)
RETURNS TABLE (
    result integer, right_rider_admin boolean, right_customer_admin boolean, right_settlement boolean,
    right_order_history boolean, right_flag6 boolean, right_flag7 boolean, right_send_sms boolean,
    right_show_count boolean, right_show_amount boolean, right_rider_info boolean, right_excel boolean,
    pc_approved boolean, level smallint, rate real, special_login boolean, user_id integer,
    right_rider_charge boolean, name text, right_rider_count boolean, right_edit_past_order boolean,
    kept text, all_companies boolean, session_token text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_result integer;
    v_user integer;
    v_token text;
BEGIN
    PERFORM corv_login_lock(p_login);
    BEGIN
        SELECT a.result, a.operator_id, a.token INTO v_result, v_user, v_token
          FROM corv_login_auth(p_login, p_password, p_install, p_computer, p_region) a;
    EXCEPTION WHEN OTHERS OR query_canceled THEN
        PERFORM corv_login_unlock(p_login);
        RAISE;
    END;
    PERFORM corv_login_unlock(p_login);

    IF v_result <> 1 THEN
        RETURN QUERY SELECT v_result, false, false, false, false, false, false, false, false, false,
            false, false, false, 0::smallint, 0::real, false, 0, false, ''::text, false, false, ''::text, false, ''::text;
        RETURN;
    END IF;
    RETURN QUERY
    SELECT o.company_id, o.right_rider_admin, o.right_customer_admin, o.right_settlement,
           o.right_order_history, false, false, o.right_send_sms,
           o.right_show_count, o.right_show_amount, o.right_rider_info, o.right_excel,
           true, o.level, 0::real, o.special_login, o.user_id,
           o.right_rider_charge, o.name::text, o.right_rider_count, o.right_edit_past_order,
           ''::text, o.all_companies, v_token
      FROM operators o WHERE o.user_id = v_user;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_LoginAuth6(text, text, text, text, integer) TO corvantis;

-- The login's decision, under corv_login_lock: 1, the operator and the
-- token of the session it opened and bound, or the refusal. A PC that is not approved
-- for the login id (nor known to the office at all, for an id the office
-- does not have) is answered -2 before the password is looked at, so from
-- such a PC a wrong and a right password get the same answer.
DROP FUNCTION IF EXISTS corv_login_auth(text, text, text, text, integer);
CREATE FUNCTION corv_login_auth(p_login text, p_password text, p_install text,
                                           p_computer text, p_region integer,
                                           OUT result integer, OUT operator_id integer, OUT token text)
LANGUAGE plpgsql AS $$
DECLARE
    v_install text := corv_install_key(p_install);
    v_computer text := corv_fit(btrim(COALESCE(p_computer, '')), 39);
    v_operator integer := corv_login_operator(p_login);
    v_id integer;
    v_region integer;
    v_session record;
BEGIN
    result := 0;
    operator_id := 0;
    token := '';
    IF corv_login_key(p_login) = '' THEN
        RETURN;
    END IF;
    IF corv_login_locked(p_login) THEN
        result := -3;
        RETURN;
    END IF;
    IF v_install = '' THEN
        result := -2;
        RETURN;
    END IF;
    IF v_operator IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM pc_approvals a WHERE a.user_id = v_operator AND a.install_id = v_install)
           AND NOT (SELECT o.auto_approve_pc FROM operators o WHERE o.user_id = v_operator) THEN
            result := -2;
            RETURN;
        END IF;
    ELSIF NOT EXISTS (SELECT 1 FROM pc_approvals a JOIN operators o ON o.user_id = a.user_id
                        JOIN companies c ON c.company_id = o.company_id
                       WHERE a.install_id = v_install AND c.parent_code = corv_login_office()) THEN
        result := -2;
        RETURN;
    END IF;

    v_id := corv_login_check(p_login, p_password);
    IF v_id = -1 THEN
        result := -3;
        RETURN;
    END IF;
    IF v_id = 0 THEN
        RETURN;
    END IF;
    SELECT c.region INTO v_region
      FROM operators o JOIN companies c ON c.company_id = o.company_id
     WHERE o.user_id = v_id;
    IF v_region <> 0 AND v_region IS DISTINCT FROM p_region THEN
        result := -1;
        RETURN;
    END IF;
    INSERT INTO pc_approvals AS a (user_id, install_id, computer_name, how, last_login)
    VALUES (v_id, v_install, v_computer, 3, localtimestamp(0))
    ON CONFLICT (user_id, install_id) DO UPDATE SET last_login = localtimestamp(0), computer_name = v_computer;
    SELECT * INTO v_session FROM corv_session_issue(v_id);
    PERFORM corv_session_bind(v_session.session_id);
    result := 1;
    operator_id := v_id;
    token := v_session.token;
END $$;
