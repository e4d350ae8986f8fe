-- Puts an order of the logged-in head office into the program company's
-- shared pool (value > 0, the office's program-share value) or takes it out
-- (value 0). One row: the time of the answer and an empty text when done, or
-- the reason in the text when not (the client shows it). The order's own
-- program-share value changes only with ca_SetLogiShare afterwards.
-- A share needs: a received order (state 2), a total fare, no card payment
-- (kinds 5, 8, 9), both map positions, not handed over (kinds 3, 4). A
-- withdrawal needs an order that is neither in progress nor further
-- (states 3 to 6).
CREATE OR REPLACE FUNCTION lg_SetCoaliOrder(p_order integer, p_value integer)
RETURNS TABLE (answered timestamp, message varchar(127))
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    o tbOrder%ROWTYPE;
    v_reason text := '';
BEGIN
    -- Another office's order is refused before it is locked.
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN QUERY SELECT localtimestamp(0)::timestamp, '오더를 찾을 수 없습니다.'::varchar(127);
        RETURN;
    END IF;
    IF corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) <> 'owner' THEN
        PERFORM corv_session_refuse(format('order %s is not an order of the logged-in head office', p_order));
    END IF;
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT localtimestamp(0)::timestamp, '오더를 찾을 수 없습니다.'::varchar(127);
        RETURN;
    END IF;
    IF p_value < 0 THEN
        v_reason := '공유 값이 올바르지 않습니다.';
    ELSIF p_value > 0 THEN
        v_reason := CASE
            WHEN o.state <> 2 THEN '접수 상태의 오더만 프로그램사 공유할 수 있습니다.'
            WHEN o.total_fare <= 0 THEN '금액이 0원인 건은 프로그램사 공유할 수 없습니다.'
            WHEN o.share_kind IN (3, 4) THEN '오더 넘김 상태에서 프로그램사 공유할 수 없습니다.'
            WHEN o.pay_kind IN (5, 8, 9) THEN '카드건은 프로그램사 공유할 수 없습니다.'
            WHEN o.start_x <= 0 OR o.start_y <= 0 THEN '출발지 위치좌표 없이는 프로그램사 공유할 수 없습니다.'
            WHEN o.dest_x <= 0 OR o.dest_y <= 0 THEN '도착지 위치좌표 없이는 프로그램사 공유할 수 없습니다.'
            ELSE '' END;
    ELSIF o.state BETWEEN 3 AND 6 THEN
        v_reason := '진행중인 오더는 프로그램사 공유 해제할 수 없습니다.';
    END IF;
    IF v_reason = '' THEN
        IF p_value > 0 THEN
            INSERT INTO tbCoaliOrder (order_id, share_value, company_id, operator_id)
            VALUES (p_order, p_value, o.company_id, v_session.user_id)
            ON CONFLICT (order_id) DO UPDATE
               SET share_value = EXCLUDED.share_value, operator_id = EXCLUDED.operator_id,
                   shared_at = localtimestamp(0);
        ELSE
            DELETE FROM tbCoaliOrder c WHERE c.order_id = p_order;
        END IF;
    END IF;
    RETURN QUERY SELECT localtimestamp(0)::timestamp, v_reason::varchar(127);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION lg_SetCoaliOrder(integer, integer) TO corvantis;
