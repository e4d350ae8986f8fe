-- Changes how far an order is shared: 0 자사 (own), 1 전체, 2 그룹, 5 연합,
-- 6 내부; a handed-over order moves between 3 패스 and 4 ⓢ패스 only.
-- Arguments: order id, new share kind, operator display name (the change-log
-- row names the session's operator).
-- Returns 1 when changed, -300 when a share (any kind but 0 and 3) is asked
-- while the call centre of the session's company holds less than 30 000 won
-- of call money, -1 when the order cannot take that kind (dispatched or
-- further, states 3 to 6; program-shared; a kind of the other family), -2 for
-- an unknown order. Refusals change nothing.
CREATE OR REPLACE FUNCTION ca_State_GongU_101(p_order integer, p_kind integer, p_operator text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    o tbOrder%ROWTYPE;
    v_side text;
    v_code integer;
BEGIN
    -- Every rule on a plain read first: a refusal holds nothing. The head
    -- office a hand-over reaches locks the owner's order only to change it.
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    v_side := corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind);
    IF v_side = 'rider' THEN
        PERFORM corv_session_refuse(format('order %s is not an order of the logged-in head office', p_order));
    END IF;
    v_code := corv_share_kind_refusal(o, v_side, p_kind);
    IF v_code <> 0 THEN
        RETURN v_code;
    END IF;
    BEGIN
        SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order FOR NO KEY UPDATE;
        -- The owner may have taken a hand-over back meanwhile.
        v_code := -1;
        IF v_side = 'owner' OR (o.share_kind IN (3, 4) AND EXISTS (
               SELECT 1 FROM companies c WHERE c.company_id = o.pass_company_id
                                           AND c.parent_code = v_session.parent_code)) THEN
            v_code := corv_share_kind_refusal(o, v_side, p_kind);
        END IF;
        IF v_code <> 0 THEN
            RAISE EXCEPTION USING ERRCODE = 'CVREF', MESSAGE = v_code::text;
        END IF;
    EXCEPTION WHEN SQLSTATE 'CVREF' THEN
        RETURN SQLERRM::integer;
    END;
    IF p_kind = o.share_kind THEN
        RETURN 1;
    END IF;
    UPDATE tbOrder t SET share_kind = p_kind WHERE t.order_id = p_order;
    PERFORM corv_order_log(p_order, o.state, o.rider_id, p_operator,
        format('공유 %s → %s', corv_share_kind_name(o.share_kind), corv_share_kind_name(p_kind)));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -2;
END $$;
GRANT EXECUTE ON FUNCTION ca_State_GongU_101(integer, integer, text) TO corvantis;

-- The refusal of ca_State_GongU_101 that the order as read tells: 0 when
-- the kind may be set.
CREATE OR REPLACE FUNCTION corv_share_kind_refusal(o tbOrder, p_side text, p_kind integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF o.state BETWEEN 3 AND 6 OR o.partner_share > 0 THEN
        RETURN -1;
    END IF;
    IF o.share_kind IN (3, 4) THEN
        IF p_kind NOT IN (3, 4) THEN
            RETURN -1;
        END IF;
    ELSIF p_kind NOT IN (0, 1, 2, 5, 6) OR p_side <> 'owner' THEN
        RETURN -1;
    END IF;
    IF p_kind NOT IN (0, 3) AND NOT corv_share_money_ok() THEN
        RETURN -300;
    END IF;
    RETURN 0;
END $$;
