-- The business-client page: the company's clients whose name holds the text
-- (all of them for an empty text), of a payment class: 0 all, 1 현금, 2 신용
-- (신용 and 전자), 3 월결제 (장부 and 송금), 4 카드. 44 columns, never NULL.
-- A name is unique in its company: the company's name index gives the order,
-- and no sort stores the wide rows a second time.
CREATE OR REPLACE FUNCTION ca_BizLoad(p_company integer, p_name text, p_kind integer)
RETURNS TABLE (
    biz_id integer, name text, owner text, manager text, tel text, fax text, biz_no text, discount_kind integer,
    discount integer, biz_item text, dong text, mileage integer, biz_type text, address text, map_text text,
    memo text, summary text, registered text, registrant text, quick_coupon_base integer,
    quick_coupon_value integer, quick_dc integer, cargo_coupon_base integer, cargo_coupon_value integer,
    cargo_dc integer, tax_mode integer, coupon_mode boolean, pay_kind integer, quick_dc_unit boolean,
    cargo_dc_unit boolean, distance_fare boolean, discount_base integer, mileage_base integer,
    mileage_amount integer, mileage_pay_kinds integer, mileage_unit integer, option1 integer, option2 integer,
    option3 integer, lot_main integer, lot_sub integer, limit_amount integer, limit_day integer,
    limit_mode integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET enable_sort = off AS $$
BEGIN
DECLARE
    r session_backends := corv_check_customer_search(p_company);
    v_text text := btrim(COALESCE(p_name, ''));
BEGIN
    IF length(v_text) > 40 THEN
        RETURN; -- in no name
    END IF;
    RETURN QUERY
        SELECT b.biz_id, b.name::text, b.owner::text, b.manager::text, b.tel::text, b.fax::text, b.biz_no::text,
               b.discount_kind, b.discount, b.biz_item::text, b.dong::text, b.mileage, b.biz_type::text,
               left(b.address, 39), left(b.map_text, 39), left(b.memo, 39), b.summary::text,
               to_char(b.registered, 'YYYY-MM-DD'), COALESCE(o.name, '')::text, b.quick_coupon_base,
               b.quick_coupon_value, b.quick_dc, b.cargo_coupon_base, b.cargo_coupon_value, b.cargo_dc, b.tax_mode,
               b.coupon_mode <> 0, b.pay_kind, b.quick_dc_unit <> 0, b.cargo_dc_unit <> 0, b.distance_fare <> 0,
               b.discount_base, b.mileage_base, b.mileage_amount, b.mileage_pay_kinds, b.mileage_unit, b.option1,
               b.option2, b.option3, b.lot_main, b.lot_sub, b.limit_amount, b.limit_day, b.limit_mode
          FROM biz_clients b
          LEFT JOIN operators o ON o.user_id = b.registered_by
         WHERE b.company_id = p_company
           AND (v_text = '' OR b.name ILIKE corv_like_contains(v_text))
           AND CASE COALESCE(p_kind, 0)
                   WHEN 1 THEN b.pay_kind = 0
                   WHEN 2 THEN b.pay_kind IN (1, 2)
                   WHEN 3 THEN b.pay_kind IN (3, 4)
                   WHEN 4 THEN b.pay_kind = 5
                   ELSE true END
         ORDER BY b.name;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BizLoad(integer, text, integer) TO corvantis;
