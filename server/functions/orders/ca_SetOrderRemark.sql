-- The remark of an order of the logged-in head office (its own, or one handed
-- over to it), by the session's operator; an empty text clears it. The
-- change log gets a row; the send log follows the order (its trigger), so
-- every board shows the new remark. 1 when changed, 0 for an unknown order.
CREATE OR REPLACE FUNCTION ca_SetOrderRemark(p_order integer, p_user integer, p_remark text)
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
    IF corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) = 'rider' THEN
        PERFORM corv_session_refuse(format('order %s is not an order of the logged-in head office', p_order));
    END IF;
    UPDATE tbOrder t SET remark = corv_fit(COALESCE(p_remark, ''), 2047) WHERE t.order_id = p_order;
    PERFORM corv_order_log(p_order, o.state, o.rider_id, NULL,
        format('적요 수정 (%s)', left(COALESCE(p_remark, ''), 400)));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetOrderRemark(integer, integer, text) TO corvantis;
