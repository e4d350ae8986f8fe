-- Saves a business client's record: id 0 adds one, another id changes that
-- client of the session's head office. The client's id; -1 when another
-- client of the company has the name; 0 when nothing was saved (no name, an
-- unknown client). The mileage balance (argument 9) moves only through the
-- mileage ledger, and the registrant (argument 14) is the session's
-- operator: neither is taken from the call.
CREATE OR REPLACE FUNCTION ca_BizAdd1(
    p_company integer, p_name text, p_owner text, p_manager text, p_tel text, p_fax text, p_discount integer,
    p_dong text, p_mileage integer, p_address text, p_map text, p_memo text, p_summary text, p_user_name text,
    p_quick_coupon_base integer, p_quick_coupon_value integer, p_quick_dc integer, p_cargo_coupon_base integer,
    p_cargo_coupon_value integer, p_cargo_dc integer, p_tax_mode integer, p_coupon_mode integer,
    p_trade_kind integer, p_discount_kind integer, p_quick_dc_unit integer, p_cargo_dc_unit integer,
    p_biz integer, p_distance_fare integer, p_discount_base integer, p_mileage_base integer,
    p_mileage_amount integer, p_mileage_pay_kinds integer, p_mileage_unit integer, p_dong_code integer,
    p_x integer, p_y integer, p_lot_main integer, p_lot_sub integer, p_limit_amount integer,
    p_limit_day integer, p_limit_mode integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_name text := corv_fit(btrim(COALESCE(p_name, '')), 40);
    v_mode integer := CASE WHEN p_limit_mode = 1 THEN 1 ELSE 0 END;
    v_day integer := COALESCE(p_limit_day, 1);
    v_id integer;
BEGIN
    IF v_name = '' THEN
        RETURN 0;
    END IF;
    IF v_day < 1 OR v_day > (CASE WHEN v_mode = 1 THEN 7 ELSE 31 END) THEN
        v_day := 1;
    END IF;
    IF COALESCE(p_biz, 0) <> 0 AND NOT EXISTS (
           SELECT 1 FROM biz_clients b JOIN companies co ON co.company_id = b.company_id
            WHERE b.biz_id = p_biz AND co.parent_code = r.parent_code) THEN
        RETURN 0;
    END IF;
    IF EXISTS (SELECT 1 FROM biz_clients b
                WHERE b.company_id = p_company AND b.name = v_name AND b.biz_id <> COALESCE(p_biz, 0)) THEN
        RETURN -1;
    END IF;
    IF COALESCE(p_biz, 0) = 0 THEN
        INSERT INTO biz_clients (company_id, name, registered_by) VALUES (p_company, v_name, r.user_id)
        RETURNING biz_id INTO v_id;
    ELSE
        v_id := p_biz;
    END IF;
    UPDATE biz_clients b SET
        company_id = p_company, name = v_name, owner = corv_fit(COALESCE(p_owner, ''), 40),
        manager = corv_fit(COALESCE(p_manager, ''), 40), tel = corv_fit(COALESCE(p_tel, ''), 40),
        fax = corv_fit(COALESCE(p_fax, ''), 40), discount = COALESCE(p_discount, 0),
        dong = corv_fit(COALESCE(p_dong, ''), 40), address = corv_fit(COALESCE(p_address, ''), 2047),
        map_text = corv_fit(COALESCE(p_map, ''), 2047), memo = corv_fit(COALESCE(p_memo, ''), 2047),
        summary = corv_fit(COALESCE(p_summary, ''), 2047),
        quick_coupon_base = COALESCE(p_quick_coupon_base, 0), quick_coupon_value = COALESCE(p_quick_coupon_value, 0),
        quick_dc = COALESCE(p_quick_dc, 0), cargo_coupon_base = COALESCE(p_cargo_coupon_base, 0),
        cargo_coupon_value = COALESCE(p_cargo_coupon_value, 0), cargo_dc = COALESCE(p_cargo_dc, 0),
        tax_mode = CASE WHEN p_tax_mode BETWEEN 0 AND 2 THEN p_tax_mode ELSE 0 END,
        coupon_mode = CASE WHEN p_coupon_mode = 1 THEN 1 ELSE 0 END,
        pay_kind = CASE WHEN p_trade_kind BETWEEN 0 AND 5 THEN p_trade_kind ELSE 0 END,
        discount_kind = CASE WHEN p_discount_kind = 1 THEN 1 ELSE 0 END,
        quick_dc_unit = CASE WHEN p_quick_dc_unit = 1 THEN 1 ELSE 0 END,
        cargo_dc_unit = CASE WHEN p_cargo_dc_unit = 1 THEN 1 ELSE 0 END,
        distance_fare = CASE WHEN COALESCE(p_distance_fare, 0) <> 0 THEN 1 ELSE 0 END,
        discount_base = COALESCE(p_discount_base, 0), mileage_base = COALESCE(p_mileage_base, 0),
        mileage_amount = COALESCE(p_mileage_amount, 0), mileage_pay_kinds = COALESCE(p_mileage_pay_kinds, 0),
        mileage_unit = CASE WHEN p_mileage_unit = 1 THEN 1 ELSE 0 END, dong_code = COALESCE(p_dong_code, 0),
        pos_x = COALESCE(p_x, 0), pos_y = COALESCE(p_y, 0), lot_main = COALESCE(p_lot_main, 0),
        lot_sub = COALESCE(p_lot_sub, 0), limit_amount = GREATEST(COALESCE(p_limit_amount, 0), 0),
        limit_day = v_day, limit_mode = v_mode, saved_by = r.user_id
     WHERE b.biz_id = v_id;
    -- The members show the client's name.
    UPDATE customers c SET biz_name = left(v_name, 39) WHERE c.col24 = v_id AND c.biz_name <> left(v_name, 39);
    RETURN v_id;
END;
EXCEPTION
    WHEN unique_violation THEN
        RETURN -1; -- the name was taken meanwhile
    WHEN OTHERS OR query_canceled THEN
        RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BizAdd1(integer, text, text, text, text, text, integer, text, integer, text, text,
    text, text, text, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer) TO corvantis;
