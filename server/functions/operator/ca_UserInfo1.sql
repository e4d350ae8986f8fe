-- One operator for the staff screens (the password is never part of it): an
-- operator of the logged-in head office that the session's operator may
-- change (itself, or as an administrator, corv_may_manage_operator). No row
-- for an unknown id; any other operator is refused.
CREATE OR REPLACE FUNCTION ca_UserInfo1(p_user integer)
RETURNS TABLE (
    user_id integer, company_id integer, name text, login_id text, tel text, mobile text,
    resident_no text, address text, bank text, account_no text, memo text,
    hire_date timestamp, leave_date timestamp, col14 boolean,
    right_rider_admin boolean, right_customer_admin boolean, right_settlement boolean,
    right_order_history boolean, right_send_sms boolean, right_show_count boolean,
    right_show_amount boolean, right_rider_info boolean, right_excel boolean,
    right_rider_charge boolean, right_rider_count boolean, right_edit_past_order boolean,
    retired boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    -- Another head office's operator is refused as such.
    r := corv_check_company((SELECT t.company_id FROM operators t WHERE t.user_id = p_user));
    IF EXISTS (SELECT 1 FROM operators t WHERE t.user_id = p_user) AND NOT corv_may_manage_operator(p_user) THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = '접수자를 관리할 권한이 없습니다.';
    END IF;
    RETURN QUERY
        SELECT o.user_id, o.company_id, o.name::text, o.login_id::text, o.tel::text, o.mobile::text,
               o.resident_no::text, o.address::text, o.bank::text, o.account_no::text, o.memo::text,
               o.hire_date::timestamp, o.leave_date::timestamp, o.col14,
               o.right_rider_admin, o.right_customer_admin, o.right_settlement,
               o.right_order_history, o.right_send_sms, o.right_show_count,
               o.right_show_amount, o.right_rider_info, o.right_excel,
               o.right_rider_charge, o.right_rider_count, o.right_edit_past_order,
               o.retired
          FROM operators o
         WHERE o.user_id = p_user;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_UserInfo1(integer) TO corvantis;
