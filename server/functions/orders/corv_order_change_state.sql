-- The board's state change of one order: back to waiting (0), received (2)
-- or inquiry (8), which frees the rider, or forward to progress (4), pickup
-- (5) or completion (6) with the order's rider. The order must still be in
-- the state, with the rider, that the client saw: that is checked by the
-- statement that changes it, so of two changes of one order at once one
-- goes through and the other is told the order moved (-10000).
-- One row: column 1 is 1 when done, -10000 for a stale order. No row: the
-- change is not one this order can take (nothing changed).
-- Arguments 7 to 10 (no-commission flag, a text and two numbers) are not used.
CREATE OR REPLACE FUNCTION corv_order_change_state(
    p_order integer, p_seen_state integer, p_state integer, p_seen_rider integer, p_rider integer,
    p_operator text, p_penalty boolean)
RETURNS TABLE (result integer, order_id integer, state integer, rider_id integer)
LANGUAGE plpgsql AS $$
DECLARE
    o tbOrder%ROWTYPE;
    v_side text;
    v_back boolean := p_state IN (0, 2, 8);
    v_done integer;
BEGIN
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    v_side := corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind);
    IF o.state <> p_seen_state OR o.rider_id <> p_seen_rider THEN
        RETURN QUERY SELECT -10000, p_order, o.state::integer, o.rider_id;
        RETURN;
    END IF;
    -- Which changes the order can take: back moves from another state;
    -- forward moves of an order its rider holds (3 to 6), keeping the rider.
    -- A company that only lends the rider moves the order forward only.
    IF v_back THEN
        IF p_state = p_seen_state OR p_rider <> 0 OR v_side = 'rider' THEN
            RETURN;
        END IF;
    ELSIF p_state IN (4, 5, 6) THEN
        IF p_seen_rider <= 0 OR p_rider <> p_seen_rider OR p_seen_state NOT BETWEEN 3 AND 6
           OR p_state = p_seen_state THEN
            RETURN;
        END IF;
    ELSE
        RETURN;
    END IF;

    UPDATE tbOrder t
       SET state = p_state,
           rider_id = CASE WHEN v_back THEN 0 ELSE t.rider_id END,
           rider_no = CASE WHEN v_back THEN 0 ELSE t.rider_no END,
           rider_company_id = CASE WHEN v_back THEN 0 ELSE t.rider_company_id END,
           dt_receive = CASE WHEN p_state = 2 THEN localtimestamp(0) ELSE t.dt_receive END,
           dt_baecha = CASE WHEN v_back THEN NULL ELSE t.dt_baecha END,
           dt_run = CASE WHEN v_back THEN NULL
                         WHEN p_state BETWEEN 4 AND 6 THEN COALESCE(t.dt_run, localtimestamp(0)) ELSE t.dt_run END,
           dt_pickup = CASE WHEN v_back OR p_state = 4 THEN NULL
                            WHEN p_state BETWEEN 5 AND 6 THEN COALESCE(t.dt_pickup, localtimestamp(0)) END,
           dt_complete = CASE WHEN p_state = 6 THEN localtimestamp(0) ELSE NULL END
     WHERE t.order_id = p_order
       AND t.state = p_seen_state AND t.rider_id = p_seen_rider
       AND t.company_id = o.company_id AND t.share_kind = o.share_kind
       AND t.pass_company_id = o.pass_company_id AND t.rider_company_id = o.rider_company_id
    RETURNING 1 INTO v_done;
    IF v_done IS NULL THEN
        -- Another change of this order committed first.
        SELECT t.state, t.rider_id INTO o.state, o.rider_id FROM tbOrder t WHERE t.order_id = p_order;
        RETURN QUERY SELECT -10000, p_order, COALESCE(o.state, 0)::integer, COALESCE(o.rider_id, 0);
        RETURN;
    END IF;

    IF p_penalty AND p_seen_rider > 0 THEN
        INSERT INTO tbOrderPenalty (order_id, rider_id, rider_company_id, from_state, to_state, operator_id)
        VALUES (p_order, p_seen_rider, o.rider_company_id, p_seen_state, p_state, (corv_session()).user_id);
    END IF;
    PERFORM corv_order_log(p_order, p_state, CASE WHEN v_back THEN p_seen_rider ELSE p_rider END, p_operator,
        format('%s → %s%s', corv_order_state_name(p_seen_state), corv_order_state_name(p_state),
               CASE WHEN p_penalty AND p_seen_rider > 0 THEN ' (기사 책임)' ELSE '' END));
    -- The send-log rows for every group involved come from the order table's trigger.
    RETURN QUERY SELECT 1, p_order, p_state, CASE WHEN v_back THEN 0 ELSE p_rider END;
END $$;
