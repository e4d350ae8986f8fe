-- The card of the partner program's rider who holds an order shared with the
-- logged-in head office (the order's partner-share flag set), by order id:
-- the columns of ca_RiderInfo, with the position as the partner reports it,
-- longitude and latitude in millionths of a degree (0 = none). No row for an
-- unknown order, an order without the flag or without a rider; an order of
-- another head office is refused.
CREATE OR REPLACE FUNCTION ca_OtherRiderInfo(p_order integer)
RETURNS TABLE (company_name text, rider_name text, rider_no integer, pda_phone text, mobile text,
               balance integer, registered timestamp, company_tel text, car_kind text, lon_micro integer,
               lat_micro integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    o tbOrder%ROWTYPE;
BEGIN
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    PERFORM corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind);
    IF o.partner_share = 0 OR o.rider_id <= 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT k.company_name, k.rider_name, k.rider_no, k.pda_phone, k.mobile, k.balance, k.registered,
           k.company_tel, k.car_kind, COALESCE(s.lon_micro, 0), COALESCE(s.lat_micro, 0)
      FROM corv_rider_card(o.rider_id) k
      LEFT JOIN rider_status s ON s.rider_id = o.rider_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_OtherRiderInfo(integer) TO corvantis;
