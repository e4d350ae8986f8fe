-- One business client's whole record, as its editor shows it; no row for a
-- client that is not one of the company (a company of another head office
-- is refused). Texts never NULL.
CREATE OR REPLACE FUNCTION ca_BizInfoLoad(p_company integer, p_biz integer)
RETURNS TABLE (
    biz_id integer, company_id integer, name text, owner text, manager text, tel text, fax text,
    discount_kind integer, discount integer, discount_base integer, pay_kind integer, dong text,
    distance_fare integer, registered text, registrant text, mileage integer, mileage_base integer,
    mileage_amount integer, mileage_unit integer, mileage_pay_kinds integer, limit_amount integer,
    limit_mode integer, limit_day integer, address text, lot_main integer, lot_sub integer, pos_x integer,
    pos_y integer, dong_code integer, map_text text, memo text, summary text, tax_mode integer,
    coupon_mode integer, quick_coupon_base integer, quick_coupon_value integer, quick_dc integer,
    quick_dc_unit integer, cargo_coupon_base integer, cargo_coupon_value integer, cargo_dc integer,
    cargo_dc_unit integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT b.biz_id, b.company_id, b.name::text, b.owner::text, b.manager::text, b.tel::text, b.fax::text,
           b.discount_kind, b.discount, b.discount_base, b.pay_kind, b.dong::text, b.distance_fare,
           to_char(b.registered, 'YYYY-MM-DD HH24:MI'), COALESCE(o.name, '')::text, b.mileage, b.mileage_base,
           b.mileage_amount, b.mileage_unit, b.mileage_pay_kinds, b.limit_amount, b.limit_mode, b.limit_day,
           b.address::text, b.lot_main, b.lot_sub, b.pos_x, b.pos_y, b.dong_code, b.map_text::text, b.memo::text,
           b.summary::text, b.tax_mode, b.coupon_mode, b.quick_coupon_base, b.quick_coupon_value, b.quick_dc,
           b.quick_dc_unit, b.cargo_coupon_base, b.cargo_coupon_value, b.cargo_dc, b.cargo_dc_unit
      FROM biz_clients b
      LEFT JOIN operators o ON o.user_id = b.registered_by
     WHERE b.biz_id = p_biz AND b.company_id = p_company
$$;
GRANT EXECUTE ON FUNCTION ca_BizInfoLoad(integer, integer) TO corvantis;
