-- Stores the outside rider (name, phone, car number) of an order of the
-- session's head office. 1 when stored, 0 for an unknown order. The order
-- window sends the row version it loaded: -400 when the order changed since,
-- and nothing is stored; when stored, the version is one more (one update).
DROP FUNCTION IF EXISTS ca_SetExtRiderInfo(integer, integer, text, text, text);
CREATE OR REPLACE FUNCTION ca_SetExtRiderInfo(p_order integer, p_user integer, p_name text, p_phone text,
                                              p_car_no text, p_seen_version integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_user integer := corv_check_operator(p_user);
    o tbOrder%ROWTYPE;
BEGIN
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) <> 'owner' THEN
        PERFORM corv_session_refuse(format('order %s is not an order of the logged-in head office', p_order));
    END IF;
    IF o.row_version <> p_seen_version THEN
        RETURN -400;
    END IF;
    UPDATE tbOrder t
       SET out_rider_name = corv_fit(COALESCE(p_name, ''), 39),
           out_rider_phone = corv_fit(COALESCE(p_phone, ''), 39),
           out_car_no = corv_fit(COALESCE(p_car_no, ''), 39)
     WHERE t.order_id = p_order;
    PERFORM corv_order_log(p_order, o.state, o.rider_id, NULL,
        format('외부기사 정보 (%s)', corv_fit(COALESCE(p_name, ''), 39)));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetExtRiderInfo(integer, integer, text, text, text, integer) TO corvantis;
