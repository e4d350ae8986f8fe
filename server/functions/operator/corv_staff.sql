-- What an operator may do to the operators of its office (ca_UserSave,
-- ca_InitPwd). An administrator is a working operator of level 0 or less,
-- the level at which the login keeps the administration rights; a new
-- operator is an ordinary one (level 1) unless its administrator gives it
-- another level, never one above (lower than) its own. Nobody hands out a
-- right it does not hold, nor changes an operator who holds a right it
-- lacks or ranks above it (a lower level), nor one outside its reach: a
-- branch's operators are its own; a head office's are its own and those of
-- its branches and centres.

-- The rights of ca_UserSave's arguments 15-26 as bits, in that order.
CREATE OR REPLACE FUNCTION corv_rights_bits(
    p_rider_admin boolean, p_customer_admin boolean, p_settlement boolean, p_order_history boolean,
    p_send_sms boolean, p_show_count boolean, p_rider_info boolean, p_excel boolean,
    p_show_amount boolean, p_rider_charge boolean, p_rider_count boolean, p_edit_past_order boolean,
    p_fare_table boolean, p_all_companies boolean)
RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT (p_rider_admin::integer) | (p_customer_admin::integer << 1) | (p_settlement::integer << 2)
         | (p_order_history::integer << 3) | (p_send_sms::integer << 4) | (p_show_count::integer << 5)
         | (p_rider_info::integer << 6) | (p_excel::integer << 7) | (p_show_amount::integer << 8)
         | (p_rider_charge::integer << 9) | (p_rider_count::integer << 10) | (p_edit_past_order::integer << 11)
         | (COALESCE(p_fare_table, false)::integer << 12) | (COALESCE(p_all_companies, false)::integer << 13)
$$;

-- The rights an operator holds, as bits.
CREATE OR REPLACE FUNCTION corv_operator_rights(p_user integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT corv_rights_bits(o.right_rider_admin, o.right_customer_admin, o.right_settlement, o.right_order_history,
                            o.right_send_sms, o.right_show_count, o.right_rider_info, o.right_excel,
                            o.right_show_amount, o.right_rider_charge, o.right_rider_count,
                            o.right_edit_past_order, o.right_fare_table, o.all_companies)
      FROM operators o WHERE o.user_id = p_user
$$;

-- Whether an operator of company p_actor_company reaches the operators of
-- company p_company: the same company, or one of which it is the head office.
CREATE OR REPLACE FUNCTION corv_company_within(p_actor_company integer, p_company integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT p_actor_company = p_company
        OR EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_company AND c.parent_code = p_actor_company)
$$;

-- Whether the session's operator may change operator p_target (its data or
-- password): an administrator of the same head office whose reach holds the
-- target's company (corv_company_within), holding every right the target
-- holds, at a level no higher than the target's. An operator may change its
-- own data, not raise its own rights nor its level (checked by the caller).
CREATE OR REPLACE FUNCTION corv_may_manage_operator(p_target integer) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
    s session_backends := corv_session();
    a operators;
    t operators;
BEGIN
    SELECT * INTO a FROM operators WHERE user_id = s.user_id AND NOT retired;
    SELECT * INTO t FROM operators WHERE user_id = p_target;
    IF a.user_id IS NULL OR t.user_id IS NULL
       OR NOT EXISTS (SELECT 1 FROM companies c WHERE c.company_id = t.company_id AND c.parent_code = s.parent_code) THEN
        RETURN false;
    END IF;
    IF t.user_id = a.user_id THEN
        RETURN true;
    END IF;
    RETURN a.level <= 0 AND t.level >= a.level AND corv_company_within(a.company_id, t.company_id)
       AND corv_operator_rights(t.user_id) & ~corv_operator_rights(a.user_id) = 0;
END $$;
