-- The rider list of the riders section: the riders of company p_company, or
-- of every company of the session's head office for 0; a company of another
-- head office reads nothing. p_type 0 lists the working riders, 1 those who
-- have left, 2 all of them; deleted riders are not listed. p_login is the caller's company, which must not
-- be one of another head office. Only an operator with the rider-admin right
-- reads the list (it holds resident numbers): refused otherwise.
-- The previous day's balance is the balance before the rider's first ledger
-- line of today (the balance itself without one). No insurance payments are
-- kept: columns 32 and 33 hold the lowest date and 0.
CREATE OR REPLACE FUNCTION ca_RiderSearchType9(p_company integer, p_type integer, p_login integer)
RETURNS TABLE (
    rider_id integer, name text, rider_no smallint, pda_phone text, mobile text, tel text,
    balance integer, server_flag boolean, day_fee boolean, limited boolean,
    start_place text, post text, address1 text, address2 text, resident_no text,
    hire_date timestamp, leave_date timestamp, license_no text, policy_no text, memo text,
    retired boolean, prepaid boolean, sms_baecha boolean, virtual_account text, insurance boolean,
    insurance_kind smallint, insurance_memo text, insurance_join timestamp, insurance_end timestamp,
    company_id integer, prev_balance integer, insurance_paid timestamp, insurance_paid_amount integer,
    rider_group_id integer, pay_kind integer, car_type integer, extra_deduct integer, view_range integer,
    own_cash_rate integer, own_cash_won integer, other_cash_rate integer, other_cash_won integer,
    own_truck_cash_rate integer, own_truck_cash_won integer,
    other_truck_cash_rate integer, other_truck_cash_won integer,
    own_credit_rate integer, own_credit_won integer, other_credit_rate integer, other_credit_won integer,
    own_truck_credit_rate integer, own_truck_credit_won integer,
    other_truck_credit_rate integer, other_truck_credit_won integer,
    pda_block boolean, share_block boolean,
    own_subway_cash_rate integer, other_subway_cash_rate integer,
    own_subway_cash_won boolean, other_subway_cash_won boolean,
    own_subway_credit_rate integer, other_subway_credit_rate integer,
    own_subway_credit_won boolean, other_subway_credit_won boolean,
    car_no text, on_duty boolean, day_deduct integer, car_ton integer, car_body integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_companies integer[];
BEGIN
    IF NOT corv_has_right('rider_admin') THEN
        PERFORM corv_session_refuse('the operator logged in has no right to administer riders');
    END IF;
    PERFORM corv_check_company(p_login);
    -- The companies as an array: the riders come off riders_company_order in
    -- the list's order, with no sort of the wide rows.
    v_companies := ARRAY(SELECT c.company_id FROM companies c
                          WHERE c.parent_code = v_session.parent_code
                            AND (p_company = 0 OR c.company_id = p_company));
    RETURN QUERY
    SELECT r.rider_id, r.name::text, r.rider_no, r.pda_phone::text, r.mobile::text, r.tel::text,
           r.balance, r.server_flag, r.day_fee, r.limited,
           r.start_place::text, r.post::text, r.address1::text, r.address2::text, r.resident_no::text,
           r.hire_date::timestamp, r.leave_date::timestamp, r.license_no::text, r.policy_no::text, r.memo::text,
           r.retired, r.prepaid, r.sms_baecha, r.virtual_account::text, r.insurance,
           r.insurance_kind, r.insurance_memo::text, r.insurance_join::timestamp, r.insurance_end::timestamp,
           r.company_id, COALESCE(l.balance - l.amount, r.balance),
           timestamp '1971-01-01 00:00:00', 0,
           r.rider_group_id, r.pay_kind, r.car_type, r.extra_deduct, r.view_range,
           r.own_cash_rate, r.own_cash_won::integer, r.other_cash_rate, r.other_cash_won::integer,
           r.own_truck_cash_rate, r.own_truck_cash_won::integer,
           r.other_truck_cash_rate, r.other_truck_cash_won::integer,
           r.own_credit_rate, r.own_credit_won::integer, r.other_credit_rate, r.other_credit_won::integer,
           r.own_truck_credit_rate, r.own_truck_credit_won::integer,
           r.other_truck_credit_rate, r.other_truck_credit_won::integer,
           r.pda_block, r.share_block,
           r.own_subway_cash_rate, r.other_subway_cash_rate, r.own_subway_cash_won, r.other_subway_cash_won,
           r.own_subway_credit_rate, r.other_subway_credit_rate,
           r.own_subway_credit_won, r.other_subway_credit_won,
           r.car_no::text,
           COALESCE((SELECT s.on_duty FROM rider_status s WHERE s.rider_id = r.rider_id), false),
           r.day_deduct, r.car_ton, r.car_body
      FROM riders r
      LEFT JOIN LATERAL (
            SELECT g.balance, g.amount FROM rider_coin_ledger g
             WHERE g.rider_id = r.rider_id AND g.booked_at >= current_date
             ORDER BY g.booked_at, g.ledger_id
             LIMIT 1) l ON true
     WHERE r.company_id = ANY (v_companies)
       AND NOT r.deleted
       AND CASE p_type WHEN 0 THEN NOT r.retired WHEN 1 THEN r.retired WHEN 2 THEN true ELSE false END
     ORDER BY r.company_id, r.rider_no, r.rider_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderSearchType9(integer, integer, integer) TO corvantis;
