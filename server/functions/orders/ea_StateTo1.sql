-- Reservation of one order of the company: state 1 at the given time
-- ('YYYY-MM-DD HH24:MI'), with the order window's wait flag. The order must
-- still be in the state the client saw (checked by the changing statement).
-- Returns 1 when done, -10000 for a stale order, 0 when the order, the new
-- state or the time is not one that can be taken.
CREATE OR REPLACE FUNCTION dbo.ea_StateTo1(
    p_company integer, p_order integer, p_seen_state integer, p_state integer, p_reserve text,
    p_staff integer, p_wait integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    o tbOrder%ROWTYPE;
    v_reserve timestamp;
    v_done integer;
BEGIN
    PERFORM corv_check_operator(p_staff);
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND OR p_state <> 1 THEN
        RETURN 0;
    END IF;
    IF corv_order_side(o.company_id, 0, 0, 0) <> 'owner' THEN
        RETURN 0;
    END IF;
    IF o.state <> p_seen_state THEN
        RETURN -10000;
    END IF;
    BEGIN
        v_reserve := to_timestamp(p_reserve, 'YYYY-MM-DD HH24:MI')::timestamp;
    EXCEPTION WHEN others THEN
        RETURN 0;
    END;
    IF v_reserve IS NULL OR p_reserve !~ '^\d{4}-\d{2}-\d{2} \d{2}:\d{2}$' THEN
        RETURN 0;
    END IF;

    UPDATE tbOrder t
       SET state = 1, dt_reserve = v_reserve, reserve_to_wait = CASE WHEN p_wait <> 0 THEN 1 ELSE 0 END
     WHERE t.order_id = p_order AND t.state = p_seen_state AND t.company_id = o.company_id
    RETURNING 1 INTO v_done;
    IF v_done IS NULL THEN
        RETURN -10000;
    END IF;
    PERFORM corv_order_log(p_order, 1, o.rider_id, NULL,
        format('%s → 예약 (%s%s)', corv_order_state_name(p_seen_state), to_char(v_reserve, 'YYYY-MM-DD HH24:MI'),
               CASE WHEN p_wait <> 0 THEN ', 대기' ELSE '' END));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION dbo.ea_StateTo1(integer, integer, integer, integer, text, integer, integer) TO corvantis;
