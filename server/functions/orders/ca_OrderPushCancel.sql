-- Withdraws the hand-over of one order of the head office (share kind 3 or
-- 4): the order becomes the company's own again. Returns 1 when withdrawn,
-- 0 when the order was already picked up (the hand-over stays), -1 when it
-- is not handed over (any more), -2 when the order is unknown.
CREATE OR REPLACE FUNCTION ca_OrderPushCancel(p_order integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    o tbOrder%ROWTYPE;
BEGIN
    -- Another office's order is refused before it is locked.
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) <> 'owner' THEN
        PERFORM corv_session_refuse(format('order %s is not an order of the logged-in head office', p_order));
    END IF;
    -- The row lock keeps a pickup or a second withdrawal out until this one ends.
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF o.share_kind NOT IN (3, 4) THEN
        RETURN -1;
    END IF;
    IF o.dt_pickup IS NOT NULL THEN
        RETURN 0;
    END IF;
    UPDATE tbOrder t SET share_kind = 0, pass_company_id = 0 WHERE t.order_id = p_order;
    PERFORM corv_order_log(p_order, o.state, o.rider_id, NULL,
        format('오더넘김 취소 (%s)', COALESCE((SELECT c.name FROM companies c WHERE c.company_id = o.pass_company_id),
                                              o.pass_company_id::text)));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -2;
END $$;
GRANT EXECUTE ON FUNCTION ca_OrderPushCancel(integer) TO corvantis;
