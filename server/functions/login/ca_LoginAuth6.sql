-- Login of an operator from a PC. One row of 24 columns; column 1 is 0 when
-- the login id and password do not match, -3 while the login id is locked
-- after too many refusals, -1 when the operator's company works in another
-- region, -2 when the PC is not approved for the operator, else the company
-- code. Only the last carries
-- the operator's identity and rights; every refusal has them all 0 and empty.
-- An operator marked auto_approve_pc gets a new PC approved here.
-- The accepted login opens a session (corv_session_issue), binds this
-- connection to it and hands the resume token in column 24; the client binds
-- every later connection with it (ca_SessionResume). A refusal leaves the
-- connection as it was.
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
DECLARE
    v_id integer;
    v_install text := corv_install_key(p_install);
    v_computer text := left(btrim(COALESCE(p_computer, '')), 39);
    v_region integer;
    v_auto boolean;
    v_result integer := 0;
    v_session record;
BEGIN
    v_id := corv_login_check(p_login, p_password);
    IF v_id = -1 THEN
        v_result := -3;
    ELSIF v_id <> 0 THEN
        SELECT c.region, o.auto_approve_pc INTO v_region, v_auto
          FROM operators o JOIN companies c ON c.company_id = o.company_id
         WHERE o.user_id = v_id;
        IF v_region <> 0 AND v_region IS DISTINCT FROM p_region THEN
            v_result := -1;
        ELSIF v_install = '' THEN
            v_result := -2;
        ELSIF EXISTS (SELECT 1 FROM pc_approvals a WHERE a.user_id = v_id AND a.install_id = v_install) THEN
            v_result := 1;
        ELSIF v_auto THEN
            INSERT INTO pc_approvals (user_id, install_id, computer_name, how)
            VALUES (v_id, v_install, v_computer, 3);
            v_result := 1;
        ELSE
            v_result := -2;
        END IF;
    END IF;

    IF v_result <> 1 THEN
        RETURN QUERY SELECT v_result, false, false, false, false, false, false, false, false, false,
            false, false, false, 0::smallint, 0::real, false, 0, false, ''::text, false, false, ''::text, false, ''::text;
        RETURN;
    END IF;

    UPDATE pc_approvals a SET last_login = localtimestamp(0), computer_name = v_computer
     WHERE a.user_id = v_id AND a.install_id = v_install;
    SELECT * INTO v_session FROM corv_session_issue(v_id);
    PERFORM corv_session_bind(v_session.session_id);
    RETURN QUERY
    SELECT o.company_id, o.right_rider_admin, o.right_customer_admin, o.right_settlement,
           o.right_order_history, false, false, o.right_send_sms,
           o.right_show_count, o.right_show_amount, o.right_rider_info, o.right_excel,
           true, o.level, 0::real, o.special_login, o.user_id,
           o.right_rider_charge, o.name::text, o.right_rider_count, o.right_edit_past_order,
           ''::text, o.all_companies, v_session.token
      FROM operators o WHERE o.user_id = v_id;
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_LoginAuth6(text, text, text, text, integer) TO corvantis;
