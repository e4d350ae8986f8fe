-- One setting of the bulk settings window for one rider. p_field names the
-- setting (0-27, 8 unused); only the columns of that setting change, from
-- the arguments that carry it. The rider must be of the logged-in head
-- office (else refused as an error) and the session's operator needs the
-- rider-admin right; a rate in % over 100 (own calls) or 24 (shared calls)
-- is refused. The operator recorded is the session's, whatever p_login says.
-- 1 changed; -1 no right; -2 rate over its limit; -3 unknown rider;
-- -4 unknown setting or a value out of its range.
CREATE OR REPLACE FUNCTION ca_ApplyAllRider3(
    p_field integer, p_rider integer, p_baecha_group integer, p_car_type integer, p_view_range integer,
    p_own_delay_min integer, p_own_delay_count integer, p_share_delay_min integer, p_share_delay_count integer,
    p_limit integer, p_sms_refuse integer, p_pay_kind integer, p_withdraw_day integer,
    p_pay_amount integer, p_day_deduct integer, p_extra_deduct integer,
    p_own_cash integer, p_other_cash integer, p_own_truck_cash integer, p_other_truck_cash integer,
    p_own_cash_unit integer, p_other_cash_unit integer, p_own_truck_cash_unit integer,
    p_other_truck_cash_unit integer,
    p_own_credit integer, p_other_credit integer, p_own_truck_credit integer, p_other_truck_credit integer,
    p_own_credit_unit integer, p_other_credit_unit integer, p_own_truck_credit_unit integer,
    p_other_truck_credit_unit integer,
    p_base_charge integer, p_own_limit integer, p_share_limit integer,
    p_own_subway_cash integer, p_other_subway_cash integer, p_own_subway_credit integer,
    p_other_subway_credit integer,
    p_own_subway_cash_unit integer, p_other_subway_cash_unit integer, p_own_subway_credit_unit integer,
    p_other_subway_credit_unit integer,
    p_login text, p_instant_withdraw integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer := corv_check_rider(p_rider);
    v_operator operators;
    v_rate integer;
    v_unit integer;
    v_max integer;
BEGIN
    SELECT * INTO v_operator FROM operators o WHERE o.user_id = v_session.user_id;
    IF NOT FOUND OR NOT corv_has_right('rider_admin') THEN
        RETURN -1;
    END IF;
    IF v_company = 0 THEN
        RETURN -3;
    END IF;
    -- The rate a setting carries, its unit (0 %, 1 원) and its limit in %.
    SELECT x.rate, x.unit, x.lim INTO v_rate, v_unit, v_max
      FROM (VALUES (12, p_own_cash, p_own_cash_unit, 100), (13, p_other_cash, p_other_cash_unit, 24),
                   (14, p_own_truck_cash, p_own_truck_cash_unit, 100),
                   (15, p_other_truck_cash, p_other_truck_cash_unit, 24),
                   (17, p_own_credit, p_own_credit_unit, 100), (18, p_other_credit, p_other_credit_unit, 24),
                   (19, p_own_truck_credit, p_own_truck_credit_unit, 100),
                   (20, p_other_truck_credit, p_other_truck_credit_unit, 24)) AS x(field, rate, unit, lim)
     WHERE x.field = p_field;
    IF FOUND AND v_unit = 0 AND v_rate > v_max THEN
        RETURN -2;
    END IF;
    IF p_field BETWEEN 12 AND 26 AND p_field NOT IN (16, 21, 22)
       AND COALESCE(CASE p_field
                        WHEN 12 THEN p_own_cash_unit WHEN 13 THEN p_other_cash_unit
                        WHEN 14 THEN p_own_truck_cash_unit WHEN 15 THEN p_other_truck_cash_unit
                        WHEN 17 THEN p_own_credit_unit WHEN 18 THEN p_other_credit_unit
                        WHEN 19 THEN p_own_truck_credit_unit WHEN 20 THEN p_other_truck_credit_unit
                        WHEN 23 THEN p_own_subway_cash_unit WHEN 24 THEN p_own_subway_credit_unit
                        WHEN 25 THEN p_other_subway_cash_unit WHEN 26 THEN p_other_subway_credit_unit
                    END, -1) NOT IN (0, 1) THEN
        RETURN -4;
    END IF;
    IF (p_field = 0 AND p_baecha_group <> 0
            AND NOT EXISTS (SELECT 1 FROM baecha_groups b JOIN companies c ON c.center_code = b.center_code
                             WHERE b.group_id = p_baecha_group AND c.company_id = v_company))
       OR (p_field = 1 AND p_car_type NOT BETWEEN 0 AND 5)
       OR (p_field = 2 AND p_view_range NOT BETWEEN 0 AND 127)
       OR (p_field = 7 AND (p_pay_kind NOT BETWEEN 0 AND 4
                            OR p_withdraw_day NOT BETWEEN 0 AND CASE WHEN p_pay_kind = 1 THEN 6 ELSE 30 END)) THEN
        RETURN -4;
    END IF;

    CASE p_field
    WHEN 0 THEN UPDATE riders SET baecha_group_id = p_baecha_group WHERE rider_id = p_rider;
    WHEN 1 THEN UPDATE riders SET car_type = p_car_type WHERE rider_id = p_rider;
    WHEN 2 THEN UPDATE riders SET view_range = p_view_range WHERE rider_id = p_rider;
    WHEN 3 THEN UPDATE riders SET own_delay_minutes = p_own_delay_min, own_delay_count = p_own_delay_count
                 WHERE rider_id = p_rider;
    WHEN 4 THEN UPDATE riders SET share_delay_minutes = p_share_delay_min, share_delay_count = p_share_delay_count
                 WHERE rider_id = p_rider;
    WHEN 5 THEN UPDATE riders SET limited = p_limit <> 0 WHERE rider_id = p_rider;
    WHEN 6 THEN UPDATE riders SET sms_baecha = p_sms_refuse <> 0 WHERE rider_id = p_rider;
    WHEN 7 THEN UPDATE riders SET pay_kind = p_pay_kind, withdraw_day = p_withdraw_day WHERE rider_id = p_rider;
    WHEN 9 THEN UPDATE riders SET pay_amount = p_pay_amount WHERE rider_id = p_rider;
    WHEN 10 THEN UPDATE riders SET day_deduct = p_day_deduct WHERE rider_id = p_rider;
    WHEN 11 THEN UPDATE riders SET extra_deduct = p_extra_deduct WHERE rider_id = p_rider;
    WHEN 12 THEN UPDATE riders SET own_cash_rate = p_own_cash, own_cash_won = p_own_cash_unit = 1
                  WHERE rider_id = p_rider;
    WHEN 13 THEN UPDATE riders SET other_cash_rate = p_other_cash, other_cash_won = p_other_cash_unit = 1
                  WHERE rider_id = p_rider;
    WHEN 14 THEN UPDATE riders SET own_truck_cash_rate = p_own_truck_cash,
                                   own_truck_cash_won = p_own_truck_cash_unit = 1 WHERE rider_id = p_rider;
    WHEN 15 THEN UPDATE riders SET other_truck_cash_rate = p_other_truck_cash,
                                   other_truck_cash_won = p_other_truck_cash_unit = 1 WHERE rider_id = p_rider;
    WHEN 16 THEN UPDATE riders SET base_charge = p_base_charge WHERE rider_id = p_rider;
    WHEN 17 THEN UPDATE riders SET own_credit_rate = p_own_credit, own_credit_won = p_own_credit_unit = 1
                  WHERE rider_id = p_rider;
    WHEN 18 THEN UPDATE riders SET other_credit_rate = p_other_credit, other_credit_won = p_other_credit_unit = 1
                  WHERE rider_id = p_rider;
    WHEN 19 THEN UPDATE riders SET own_truck_credit_rate = p_own_truck_credit,
                                   own_truck_credit_won = p_own_truck_credit_unit = 1 WHERE rider_id = p_rider;
    WHEN 20 THEN UPDATE riders SET other_truck_credit_rate = p_other_truck_credit,
                                   other_truck_credit_won = p_other_truck_credit_unit = 1 WHERE rider_id = p_rider;
    WHEN 21 THEN UPDATE riders SET own_order_limit = p_own_limit WHERE rider_id = p_rider;
    WHEN 22 THEN UPDATE riders SET share_order_limit = p_share_limit WHERE rider_id = p_rider;
    WHEN 23 THEN UPDATE riders SET own_subway_cash_rate = p_own_subway_cash,
                                   own_subway_cash_won = p_own_subway_cash_unit = 1 WHERE rider_id = p_rider;
    WHEN 24 THEN UPDATE riders SET own_subway_credit_rate = p_own_subway_credit,
                                   own_subway_credit_won = p_own_subway_credit_unit = 1 WHERE rider_id = p_rider;
    WHEN 25 THEN UPDATE riders SET other_subway_cash_rate = p_other_subway_cash,
                                   other_subway_cash_won = p_other_subway_cash_unit = 1 WHERE rider_id = p_rider;
    WHEN 26 THEN UPDATE riders SET other_subway_credit_rate = p_other_subway_credit,
                                   other_subway_credit_won = p_other_subway_credit_unit = 1 WHERE rider_id = p_rider;
    WHEN 27 THEN UPDATE riders SET instant_withdraw = p_instant_withdraw <> 0 WHERE rider_id = p_rider;
    ELSE
        RETURN -4;
    END CASE;
    INSERT INTO rider_setting_log (rider_id, field_index, operator_id, operator_name)
    VALUES (p_rider, p_field, v_operator.user_id, left(v_operator.name, 39));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ApplyAllRider3(integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, text, integer)
    TO corvantis;
