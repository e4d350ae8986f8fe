-- Adds (id 0) or updates an operator. Returns the operator id, or -1 when
-- the login id belongs to another operator. The acting operator must be the
-- operator logged in on this connection, still working, and of the same head
-- office as the operator saved, whose company must be within its reach
-- (corv_company_within); adding an operator or changing another one takes an
-- administrator (corv_may_manage_operator), and nobody gives a right it does
-- not hold itself (its own rights stay as they are or shrink) nor a level
-- above its own. The last two arguments are the operator's level and whether
-- it has left (퇴사); without them (the 27-argument form) a new operator is
-- an ordinary working one (level 1) and a saved one keeps both. Nobody
-- retires itself. Refusals are errors (SQLSTATE 42501). No password is taken
-- here: a new operator has none until it is set. Errors carry no row: a
-- failing row would show the operator's other values.
CREATE OR REPLACE FUNCTION ca_UserSave(
    p_user integer, p_company integer, p_name text, p_login_id text, p_tel text, p_mobile text,
    p_resident_no text, p_address text, p_bank text, p_account_no text, p_memo text,
    p_hire text, p_leave text, p_col14 integer,
    p_rider_admin integer, p_customer_admin integer, p_settlement integer, p_order_history integer,
    p_send_sms integer, p_show_count integer, p_rider_info integer, p_excel integer,
    p_show_amount integer, p_rider_charge integer, p_rider_count integer, p_edit_past_order integer,
    p_actor integer, p_level integer, p_retired integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_actor integer := corv_check_operator(p_actor);
    v_actor_parent integer;
    v_actor_company integer;
    v_actor_level integer;
    v_target_company integer;
    v_login text := corv_fit(btrim(COALESCE(p_login_id, '')), 39);
    v_id integer;
    v_rights integer := corv_rights_bits(p_rider_admin <> 0, p_customer_admin <> 0, p_settlement <> 0,
        p_order_history <> 0, p_send_sms <> 0, p_show_count <> 0, p_rider_info <> 0, p_excel <> 0,
        p_show_amount <> 0, p_rider_charge <> 0, p_rider_count <> 0, p_edit_past_order <> 0, false, false);
BEGIN
    SELECT c.parent_code, o.company_id, o.level INTO v_actor_parent, v_actor_company, v_actor_level
      FROM operators o JOIN companies c ON c.company_id = o.company_id
     WHERE o.user_id = v_actor AND NOT o.retired;
    IF v_actor_parent IS NULL THEN
        RAISE EXCEPTION 'operator % may not save operators', p_actor USING ERRCODE = '42501';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM companies WHERE company_id = p_company AND parent_code = v_actor_parent)
       OR NOT corv_company_within(v_actor_company, p_company) THEN
        RAISE EXCEPTION 'company % is not one of the operator''s companies', p_company USING ERRCODE = '42501';
    END IF;
    IF p_level < v_actor_level THEN
        RAISE EXCEPTION 'operator % may not give a level above its own', p_actor USING ERRCODE = '42501';
    END IF;
    IF p_user = v_actor AND p_retired <> 0 THEN
        RAISE EXCEPTION 'operator % may not retire itself', p_actor USING ERRCODE = '42501';
    END IF;
    IF p_user <> 0 THEN
        -- Another office's operator is refused before the row is locked.
        SELECT company_id INTO v_target_company FROM operators WHERE user_id = p_user;
        IF v_target_company IS NULL THEN
            RAISE EXCEPTION 'operator % does not exist', p_user;
        END IF;
        IF NOT EXISTS (SELECT 1 FROM companies WHERE company_id = v_target_company AND parent_code = v_actor_parent) THEN
            RAISE EXCEPTION 'operator % is not one of the operator''s staff', p_user USING ERRCODE = '42501';
        END IF;
        SELECT company_id INTO v_target_company FROM operators WHERE user_id = p_user FOR UPDATE;
        IF NOT EXISTS (SELECT 1 FROM companies WHERE company_id = v_target_company AND parent_code = v_actor_parent) THEN
            RAISE EXCEPTION 'operator % is not one of the operator''s staff', p_user USING ERRCODE = '42501';
        END IF;
        IF NOT corv_may_manage_operator(p_user) THEN
            RAISE EXCEPTION 'operator % may not change operator %', p_actor, p_user USING ERRCODE = '42501';
        END IF;
    ELSIF NOT EXISTS (SELECT 1 FROM operators WHERE user_id = v_actor AND level <= 0) THEN
        RAISE EXCEPTION 'operator % may not add operators', p_actor USING ERRCODE = '42501';
    END IF;
    IF v_rights & ~corv_operator_rights(v_actor) <> 0 THEN
        RAISE EXCEPTION 'operator % may not give rights it does not hold', p_actor USING ERRCODE = '42501';
    END IF;
    IF v_login <> '' AND EXISTS (SELECT 1 FROM operators WHERE login_id = v_login AND user_id <> p_user) THEN
        RETURN -1;
    END IF;

    IF p_user = 0 THEN
        INSERT INTO operators (company_id, login_id, name, tel, mobile, resident_no, address, bank,
            account_no, memo, hire_date, leave_date, col14, level, retired,
            right_rider_admin, right_customer_admin, right_settlement, right_order_history,
            right_send_sms, right_show_count, right_rider_info, right_excel, right_show_amount,
            right_rider_charge, right_rider_count, right_edit_past_order, changed_by)
        VALUES (p_company, v_login, corv_fit(COALESCE(p_name, ''), 39), corv_fit(COALESCE(p_tel, ''), 39),
            corv_fit(COALESCE(p_mobile, ''), 39), corv_fit(COALESCE(p_resident_no, ''), 39),
            corv_fit(COALESCE(p_address, ''), 39), corv_fit(COALESCE(p_bank, ''), 39),
            corv_fit(COALESCE(p_account_no, ''), 39), corv_fit(COALESCE(p_memo, ''), 511),
            p_hire::timestamp, p_leave::timestamp, p_col14 <> 0, COALESCE(p_level, 1), COALESCE(p_retired <> 0, false),
            p_rider_admin <> 0, p_customer_admin <> 0, p_settlement <> 0, p_order_history <> 0,
            p_send_sms <> 0, p_show_count <> 0, p_rider_info <> 0, p_excel <> 0, p_show_amount <> 0,
            p_rider_charge <> 0, p_rider_count <> 0, p_edit_past_order <> 0, p_actor)
        RETURNING user_id INTO v_id;
    ELSE
        UPDATE operators SET company_id = p_company, login_id = v_login,
            name = corv_fit(COALESCE(p_name, ''), 39), tel = corv_fit(COALESCE(p_tel, ''), 39),
            mobile = corv_fit(COALESCE(p_mobile, ''), 39), resident_no = corv_fit(COALESCE(p_resident_no, ''), 39),
            address = corv_fit(COALESCE(p_address, ''), 39), bank = corv_fit(COALESCE(p_bank, ''), 39),
            account_no = corv_fit(COALESCE(p_account_no, ''), 39), memo = corv_fit(COALESCE(p_memo, ''), 511),
            hire_date = p_hire::timestamp, leave_date = p_leave::timestamp, col14 = p_col14 <> 0,
            level = COALESCE(p_level, level), retired = COALESCE(p_retired <> 0, retired),
            right_rider_admin = p_rider_admin <> 0, right_customer_admin = p_customer_admin <> 0,
            right_settlement = p_settlement <> 0, right_order_history = p_order_history <> 0,
            right_send_sms = p_send_sms <> 0, right_show_count = p_show_count <> 0,
            right_rider_info = p_rider_info <> 0, right_excel = p_excel <> 0,
            right_show_amount = p_show_amount <> 0, right_rider_charge = p_rider_charge <> 0,
            right_rider_count = p_rider_count <> 0, right_edit_past_order = p_edit_past_order <> 0,
            changed_by = p_actor, changed = localtimestamp(0)
         WHERE user_id = p_user
        RETURNING user_id INTO v_id;
    END IF;
    RETURN v_id;
END;
EXCEPTION
    WHEN unique_violation THEN
        RETURN -1;  -- a login id taken at the same moment
    WHEN OTHERS OR query_canceled THEN
        RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_UserSave(integer, integer, text, text, text, text, text, text, text, text, text,
    text, text, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer) TO corvantis;

-- The 27-argument form: the level and the 퇴사 flag as above.
CREATE OR REPLACE FUNCTION ca_UserSave(
    p_user integer, p_company integer, p_name text, p_login_id text, p_tel text, p_mobile text,
    p_resident_no text, p_address text, p_bank text, p_account_no text, p_memo text,
    p_hire text, p_leave text, p_col14 integer,
    p_rider_admin integer, p_customer_admin integer, p_settlement integer, p_order_history integer,
    p_send_sms integer, p_show_count integer, p_rider_info integer, p_excel integer,
    p_show_amount integer, p_rider_charge integer, p_rider_count integer, p_edit_past_order integer,
    p_actor integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN ca_UserSave(p_user, p_company, p_name, p_login_id, p_tel, p_mobile, p_resident_no, p_address, p_bank,
        p_account_no, p_memo, p_hire, p_leave, p_col14, p_rider_admin, p_customer_admin, p_settlement,
        p_order_history, p_send_sms, p_show_count, p_rider_info, p_excel, p_show_amount, p_rider_charge,
        p_rider_count, p_edit_past_order, p_actor, NULL::integer, NULL::integer);
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_UserSave(integer, integer, text, text, text, text, text, text, text, text, text,
    text, text, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer) TO corvantis;
