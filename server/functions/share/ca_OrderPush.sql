-- Hands an order of the logged-in head office over to another company
-- (오더 넘김): share kind 3, the target in pass_company_id. The target works
-- the order until the owner withdraws it (ca_OrderPushCancel).
-- Arguments: order id, target company, staff id (the session's operator).
-- Returns 1 when handed over; -300 when the call centre of the session's
-- company holds less than 30 000 won of call money (checked here, in the
-- hand-over's transaction, whatever the client checked before); -1 when the
-- order cannot be handed over (not waiting, reserved or received; already
-- handed over; program-shared; a target of its own company); -2 for an
-- unknown order or target company. Refusals change nothing.
CREATE OR REPLACE FUNCTION ca_OrderPush(p_order integer, p_company integer, p_staff integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    o tbOrder%ROWTYPE;
    v_target text;
BEGIN
    PERFORM corv_check_operator(p_staff);
    -- Another office's order is refused before it is locked.
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) <> 'owner' THEN
        PERFORM corv_session_refuse(format('order %s is not an order of the logged-in head office', p_order));
    END IF;
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    SELECT c.name INTO v_target FROM companies c WHERE c.company_id = p_company AND NOT c.deleted;
    IF v_target IS NULL THEN
        RETURN -2;
    END IF;
    IF o.state NOT IN (0, 1, 2) OR o.share_kind IN (3, 4) OR o.partner_share > 0 OR p_company = o.company_id THEN
        RETURN -1;
    END IF;
    IF NOT corv_share_money_ok() THEN
        RETURN -300;
    END IF;
    UPDATE tbOrder t SET share_kind = 3, pass_company_id = p_company WHERE t.order_id = p_order;
    PERFORM corv_order_log(p_order, o.state, o.rider_id, NULL, format('오더넘김 (%s)', v_target));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -2;
END $$;
GRANT EXECUTE ON FUNCTION ca_OrderPush(integer, integer, integer) TO corvantis;
