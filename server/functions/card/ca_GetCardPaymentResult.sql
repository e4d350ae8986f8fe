-- The transaction id of an order's approved card payment: one row with the
-- latest approved payment's id, none when the order has none. Only the
-- offices that hold the order (its own or the one it was handed over to) see
-- it; a rider's office gets no row.
CREATE OR REPLACE FUNCTION ca_GetCardPaymentResult(p_order integer)
RETURNS TABLE (tid text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer;
    v_rider_company integer;
    v_pass_company integer;
    v_share_kind integer;
BEGIN
    PERFORM corv_session();
    SELECT o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind
      INTO v_company, v_rider_company, v_pass_company, v_share_kind
      FROM tbOrder o WHERE o.order_id = p_order;
    IF NOT FOUND THEN
        SELECT o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind
          INTO v_company, v_rider_company, v_pass_company, v_share_kind
          FROM tbOrderOld o WHERE o.order_id = p_order;
        IF NOT FOUND THEN
            RETURN;
        END IF;
    END IF;
    IF corv_order_side(v_company, v_rider_company, v_pass_company, v_share_kind) = 'rider' THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT p.tid::text FROM tbCardPayment p
     WHERE p.order_id = p_order AND p.result = 100
     ORDER BY p.payment_id DESC LIMIT 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCardPaymentResult(integer) TO corvantis;
