-- Confirms the program-company share of an order after lg_SetCoaliOrder: the
-- order's program-share value (partner_share) becomes the value given, which
-- must be what the pool holds for the order (a value > 0: the pool's row; 0:
-- no row any more). Arguments: logged-in company, order id, value, staff id.
-- Returns 1 when set, 0 when not (the pool does not hold that, or the order
-- is not one of the company's head office).
CREATE OR REPLACE FUNCTION ca_SetLogiShare(p_company integer, p_order integer, p_value integer, p_staff integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    o tbOrder%ROWTYPE;
    v_pool integer;
BEGIN
    PERFORM corv_check_operator(p_staff);
    -- Another office's order is refused before it is locked.
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) <> 'owner' THEN
        PERFORM corv_session_refuse(format('order %s is not an order of the logged-in head office', p_order));
    END IF;
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    SELECT c.share_value INTO v_pool FROM tbCoaliOrder c WHERE c.order_id = p_order;
    IF COALESCE(v_pool, 0) <> GREATEST(p_value, 0) OR p_value < 0 THEN
        RETURN 0;
    END IF;
    IF o.partner_share <> p_value THEN
        UPDATE tbOrder t SET partner_share = p_value WHERE t.order_id = p_order;
        PERFORM corv_order_log(p_order, o.state, o.rider_id, NULL,
                               CASE WHEN p_value > 0 THEN '플사 공유' ELSE '플사 공유 취소' END);
    END IF;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetLogiShare(integer, integer, integer, integer) TO corvantis;
