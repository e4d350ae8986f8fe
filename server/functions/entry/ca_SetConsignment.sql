-- Stores the consignment details of an order of the logged-in head office
-- and its details-present flag. The two times come as "YYYY-MM-DD HH:MI:SS"
-- or with a two-digit year ("YY-MM-DD HH:MI:SS"); any other text is refused.
-- Returns 1 when stored, 0 for an unknown order. The order window sends the
-- row version it loaded: -400 when the order changed since, and nothing is
-- stored. Storing is one update of the order (its version one more), since
-- the details are part of the order that a window holding an older copy
-- would otherwise write back.
DROP FUNCTION IF EXISTS ca_SetConsignment(integer, integer, text, text, text, text, text, text, text, text, text,
                                          integer);
CREATE OR REPLACE FUNCTION ca_SetConsignment(
    p_order integer, p_user integer, p_invoice text, p_from text, p_to text, p_bus text, p_car_no text,
    p_memo text, p_departs text, p_arrives text, p_login text, p_flag integer, p_seen_version integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    o tbOrder%ROWTYPE;
    v_times timestamp[] := '{}';
    v_text text;
BEGIN
    PERFORM corv_check_operator(p_user);
    FOREACH v_text IN ARRAY ARRAY[p_departs, p_arrives] LOOP
        v_text := btrim(COALESCE(v_text, ''));
        IF v_text ~ '^\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d{1,2}(:\d{1,2})?$' THEN
            v_times := v_times || v_text::timestamp(0);
        ELSIF v_text ~ '^\d{2}-\d{1,2}-\d{1,2} \d{1,2}:\d{1,2}(:\d{1,2})?$' THEN
            v_times := v_times || ('20' || v_text)::timestamp(0);
        ELSE
            RAISE EXCEPTION 'not a consignment time: %', v_text;
        END IF;
    END LOOP;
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
    INSERT INTO tbOrderConsign (order_id, invoice_no, from_place, to_place, bus, car_no, memo, departs, arrives)
    VALUES (p_order, corv_fit(COALESCE(p_invoice, ''), 39), corv_fit(COALESCE(p_from, ''), 39), corv_fit(COALESCE(p_to, ''), 39),
            corv_fit(COALESCE(p_bus, ''), 39), corv_fit(COALESCE(p_car_no, ''), 39), corv_fit(COALESCE(p_memo, ''), 2047),
            v_times[1], v_times[2])
    ON CONFLICT (order_id) DO UPDATE SET
        invoice_no = EXCLUDED.invoice_no, from_place = EXCLUDED.from_place, to_place = EXCLUDED.to_place,
        bus = EXCLUDED.bus, car_no = EXCLUDED.car_no, memo = EXCLUDED.memo,
        departs = EXCLUDED.departs, arrives = EXCLUDED.arrives;
    UPDATE tbOrder t SET consign_info = CASE WHEN p_flag <> 0 THEN 1 ELSE 0 END WHERE t.order_id = p_order;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetConsignment(integer, integer, text, text, text, text, text, text, text, text, text,
                                            integer, integer) TO corvantis;
