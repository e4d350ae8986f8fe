-- A copy of one order of the head office as a new order, waiting (0) or
-- received (2): the same customer, places, fares and remarks, no rider, no
-- sharing or hand-over, new times; its consignment details come along.
-- One row: column 1 is the new order's id, or -100 when the order is
-- unknown or the state asked for is neither 0 nor 2.
CREATE OR REPLACE FUNCTION ca_OrderDup_101(p_order integer, p_operator text, p_state integer)
RETURNS TABLE (result integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    o tbOrder%ROWTYPE;
    v_source integer;
BEGIN
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND OR p_state NOT IN (0, 2) THEN
        RETURN QUERY SELECT -100;
        RETURN;
    END IF;
    -- Another company's order is seen masked: only the company's own are copied.
    IF corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) <> 'owner' THEN
        PERFORM corv_session_refuse(format('order %s is not an order of the logged-in head office', p_order));
    END IF;
    v_source := o.order_id;
    o.order_id := nextval('tbOrder_order_id_seq');
    o.state := p_state;
    o.state_detail := 0;
    o.rider_id := 0;
    o.rider_no := 0;
    o.rider_company_id := 0;
    o.share_kind := 0;
    o.pass_company_id := 0;
    o.partner_share := 0;
    o.auto_share := 0;
    o.card_result := 0;
    o.out_rider_name := '';
    o.out_rider_phone := '';
    o.out_car_no := '';
    o.dt_register := localtimestamp(0);
    o.dt_receive := localtimestamp(0);
    o.dt_reserve := NULL;
    o.dt_baecha := NULL;
    o.dt_run := NULL;
    o.dt_pickup := NULL;
    o.dt_complete := NULL;
    o.receiver := corv_fit(COALESCE(p_operator, ''), 39);
    o.register_operator_id := v_session.user_id;
    o.changed_at := clock_timestamp();
    INSERT INTO tbOrder SELECT o.*;
    INSERT INTO tbOrderConsign (order_id, invoice_no, from_place, to_place, bus, car_no, memo, departs, arrives)
    SELECT o.order_id, c.invoice_no, c.from_place, c.to_place, c.bus, c.car_no, c.memo, c.departs, c.arrives
      FROM tbOrderConsign c WHERE c.order_id = v_source;
    PERFORM corv_order_log(o.order_id, p_state, 0, p_operator, format('신규 복사 (원본 %s)', v_source));
    RETURN QUERY SELECT o.order_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_OrderDup_101(integer, text, integer) TO corvantis;
