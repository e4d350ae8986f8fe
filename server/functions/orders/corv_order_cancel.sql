-- Cancellation of one order of the head office, with a configured reason
-- (index 0-8) or a free text (index 9). The order must still be in the state,
-- with the rider, that the client saw (checked by the changing statement).
-- One row: column 1 is 1 when done, -10000 for a stale order. No row: the
-- order is unknown, already cancelled or the reason index is out of range.
CREATE OR REPLACE FUNCTION corv_order_cancel(
    p_order integer, p_seen_state integer, p_state integer, p_rider integer, p_reason_index integer,
    p_reason text, p_operator text)
RETURNS TABLE (result integer, order_id integer, state integer)
LANGUAGE plpgsql AS $$
DECLARE
    o tbOrder%ROWTYPE;
    v_done integer;
    v_reason text := corv_fit(btrim(COALESCE(p_reason, '')), 200);
BEGIN
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND OR p_state <> 7 OR p_reason_index NOT BETWEEN 0 AND 9 THEN
        RETURN;
    END IF;
    -- Only the company that took the order cancels it.
    IF corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) <> 'owner' THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('order %s is not an order of the logged-in head office', p_order);
    END IF;
    IF o.state <> p_seen_state OR o.rider_id <> p_rider THEN
        RETURN QUERY SELECT -10000, p_order, o.state::integer;
        RETURN;
    END IF;
    IF p_seen_state = 7 THEN
        RETURN;
    END IF;
    UPDATE tbOrder t
       SET state = 7
     WHERE t.order_id = p_order AND t.state = p_seen_state AND t.rider_id = p_rider
       AND t.company_id = o.company_id
    RETURNING 1 INTO v_done;
    IF v_done IS NULL THEN
        RETURN QUERY SELECT -10000, p_order, COALESCE((SELECT t.state FROM tbOrder t WHERE t.order_id = p_order), 0)::integer;
        RETURN;
    END IF;
    PERFORM corv_order_log(p_order, 7, p_rider, p_operator,
        format('%s → 취소 (%s)', corv_order_state_name(p_seen_state),
               CASE WHEN v_reason = '' THEN '기타취소' ELSE v_reason END));
    RETURN QUERY SELECT 1, p_order, 7;
END $$;
