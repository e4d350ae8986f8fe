-- Saves a company record (59 arguments in the caller's order).
-- Company 0 adds one: allowed only to an operator of a call centre's own
-- company (its code is its centre code); the new company joins the
-- session's head office and centre, with its login when a login id is
-- given (password stored as a hash; the 관리자 flag makes the login an
-- administrator holding the adding operator's rights). Returns the new
-- company code. Another code changes that company, which must be one of
-- the session's head office: 1. The company kind and login of argument
-- 32 and 34-36 count only when adding. The logged-in company and region
-- of arguments 13 and 14 come from the session instead.
-- Refusals: 0 not saved (no name, a login id without password),
-- -1 the login id is taken, -2 a company of another head office (or none),
-- -3 adding from a company that is not a call centre's.
CREATE OR REPLACE FUNCTION ca_CompanySave12(
    p_company integer, p_name text, p_representative text, p_tel text, p_fax text, p_mobile text,
    p_cancel_tel text, p_biz_description text, p_bank_name text, p_account_no text, p_key_phone text,
    p_company_fee integer, p_login_company integer, p_server integer, p_wait_intake_first integer,
    p_block_mode integer, p_distance1 integer, p_default_car integer, p_own_distance_limit integer,
    p_biz_reg_no text, p_block_start text, p_block_end text, p_happy_call integer, p_share_mode integer,
    p_tax_name text, p_tax_representative text, p_tax_mobile text, p_tax_address text,
    p_tax_biz_type text, p_tax_biz_item text, p_tax_email text,
    p_company_kind integer, p_center1 integer, p_admin integer, p_login_id text, p_password text,
    p_auto_share integer, p_own_to_group integer, p_group_to_coa integer, p_coa_to_all integer,
    p_release1 integer, p_auto_release integer, p_distance2 integer, p_distance3 integer,
    p_release2 integer, p_release3 integer, p_map_key1 text, p_map_key2 text, p_bank_code integer,
    p_account_holder text, p_grade2_delay integer, p_grade3_delay integer, p_program_bits integer,
    p_all_to_program integer, p_memo text, p_company_floor integer, p_rider_floor integer,
    p_rider_daily integer, p_center2 integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_own companies;
    v_code integer := p_company;
    v_login text := corv_login_key(p_login_id);
    v_name text := corv_fit(btrim(COALESCE(p_name, '')), 39);
    v_actor operators;
BEGIN
    PERFORM corv_check_right('settlement');
    IF v_name = '' THEN
        RETURN 0;
    END IF;
    IF p_company = 0 THEN
        SELECT * INTO v_own FROM companies WHERE company_id = r.company_id;
        IF v_own.company_id IS DISTINCT FROM v_own.center_code::integer THEN
            RETURN -3;
        END IF;
        IF v_login <> '' AND COALESCE(p_password, '') = '' THEN
            RETURN 0;
        END IF;
        IF v_login <> '' AND EXISTS (SELECT 1 FROM operators WHERE login_id = v_login) THEN
            RETURN -1;
        END IF;
        LOOP
            v_code := nextval('company_code_seq');
            EXIT WHEN NOT EXISTS (SELECT 1 FROM companies WHERE company_id = v_code);
        END LOOP;
        INSERT INTO companies (company_id, center_code, parent_code, group_code, master_code, link_code,
            coalition_id, region, name, company_kind)
        VALUES (v_code, v_own.center_code, r.parent_code, v_own.group_code, r.parent_code, r.parent_code,
            v_own.coalition_id, v_own.region, v_name, CASE WHEN p_company_kind = 0 THEN 0 ELSE 1 END);
        IF v_login <> '' THEN
            SELECT * INTO v_actor FROM operators WHERE user_id = r.user_id;
            INSERT INTO operators (company_id, login_id, password_hash, name, mobile, level,
                right_rider_admin, right_customer_admin, right_settlement, right_order_history,
                right_send_sms, right_show_count, right_show_amount, right_rider_info, right_excel,
                right_rider_charge, right_rider_count, right_edit_past_order, changed_by)
            VALUES (v_code, v_login, corv_password_hash(p_password),
                left(COALESCE(NULLIF(btrim(p_representative), ''), v_name), 39), corv_fit(COALESCE(p_mobile, ''), 39),
                CASE WHEN p_admin <> 0 THEN 0 ELSE 1 END,
                p_admin <> 0 AND v_actor.right_rider_admin, p_admin <> 0 AND v_actor.right_customer_admin,
                p_admin <> 0 AND v_actor.right_settlement, p_admin <> 0 AND v_actor.right_order_history,
                p_admin <> 0 AND v_actor.right_send_sms, p_admin <> 0 AND v_actor.right_show_count,
                p_admin <> 0 AND v_actor.right_show_amount, p_admin <> 0 AND v_actor.right_rider_info,
                p_admin <> 0 AND v_actor.right_excel, p_admin <> 0 AND v_actor.right_rider_charge,
                p_admin <> 0 AND v_actor.right_rider_count, p_admin <> 0 AND v_actor.right_edit_past_order,
                r.user_id);
        END IF;
    ELSIF NOT EXISTS (SELECT 1 FROM companies WHERE company_id = p_company AND parent_code = r.parent_code
                                                AND NOT deleted) THEN
        RETURN -2;
    END IF;

    UPDATE companies SET name = v_name,
        representative = corv_fit(COALESCE(p_representative, ''), 39), tel = corv_fit(COALESCE(p_tel, ''), 39),
        fax = corv_fit(COALESCE(p_fax, ''), 39), mobile = corv_fit(COALESCE(p_mobile, ''), 39),
        cancel_tel = corv_fit(COALESCE(p_cancel_tel, ''), 39),
        biz_description = corv_fit(COALESCE(p_biz_description, ''), 39),
        bank_name = corv_fit(COALESCE(p_bank_name, ''), 39), account_no = corv_fit(COALESCE(p_account_no, ''), 39),
        key_phone = corv_fit(COALESCE(p_key_phone, ''), 39), company_fee = p_company_fee,
        wait_intake_first = p_wait_intake_first, web_block_mode = p_block_mode, distance1_km = p_distance1,
        default_car = p_default_car, own_distance_limit = p_own_distance_limit,
        biz_reg_no = corv_fit(COALESCE(p_biz_reg_no, ''), 39), web_block_start = corv_fit(COALESCE(p_block_start, ''), 4),
        web_block_end = corv_fit(COALESCE(p_block_end, ''), 4), happy_call_sms = p_happy_call,
        share_mode = p_share_mode, tax_name = corv_fit(COALESCE(p_tax_name, ''), 39),
        tax_representative = corv_fit(COALESCE(p_tax_representative, ''), 39),
        tax_mobile = corv_fit(COALESCE(p_tax_mobile, ''), 19), tax_address = corv_fit(COALESCE(p_tax_address, ''), 511),
        tax_biz_type = corv_fit(COALESCE(p_tax_biz_type, ''), 39), tax_biz_item = corv_fit(COALESCE(p_tax_biz_item, ''), 39),
        tax_email = corv_fit(COALESCE(p_tax_email, ''), 39),
        center1_code = CASE WHEN p_center1 = 0 THEN v_code ELSE p_center1 END,
        auto_share = p_auto_share, share_own_to_group = p_own_to_group, share_group_to_coa = p_group_to_coa,
        share_coa_to_all = p_coa_to_all, release_time1 = p_release1, auto_release = p_auto_release,
        distance2_km = p_distance2, distance3_km = p_distance3, release_time2 = p_release2,
        release_time3 = p_release3, map_key1 = corv_fit(COALESCE(p_map_key1, ''), 39),
        map_key2 = corv_fit(COALESCE(p_map_key2, ''), 39), bank_code = p_bank_code,
        account_holder = corv_fit(COALESCE(p_account_holder, ''), 39), grade2_delay_s = p_grade2_delay,
        grade3_delay_s = p_grade3_delay, program_share_bits = p_program_bits,
        share_all_to_program = p_all_to_program, memo = corv_fit(COALESCE(p_memo, ''), 127),
        company_withdraw_floor = p_company_floor, rider_withdraw_floor = p_rider_floor,
        rider_daily_withdraw = p_rider_daily, center2_code = p_center2
     WHERE company_id = v_code;
    RETURN CASE WHEN p_company = 0 THEN v_code ELSE 1 END;
END;
EXCEPTION
    WHEN unique_violation THEN
        RETURN -1;  -- the login id taken at the same moment
    WHEN OTHERS OR query_canceled THEN
        RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CompanySave12(integer, text, text, text, text, text, text, text, text, text, text,
    integer, integer, integer, integer, integer, integer, integer, integer, text, text, text, integer, integer,
    text, text, text, text, text, text, text, integer, integer, integer, text, text, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, text, text, integer, text, integer, integer,
    integer, integer, text, integer, integer, integer, integer) TO corvantis;
