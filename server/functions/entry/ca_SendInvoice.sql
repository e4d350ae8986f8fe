-- Asks for the tax invoice of an order of the session's head office: 1 and a
-- notice when the request was recorded, 0 and the reason otherwise.
CREATE OR REPLACE FUNCTION ca_SendInvoice(p_order integer, p_user integer)
RETURNS TABLE (result integer, message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_user integer := corv_check_operator(p_user);
    o tbOrder%ROWTYPE;
BEGIN
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND OR corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind) <> 'owner' THEN
        RETURN QUERY SELECT 0, '오더를 찾을 수 없습니다.'::text;
        RETURN;
    END IF;
    IF o.invoice_kind NOT IN (1, 2) THEN
        RETURN QUERY SELECT 0, '세금계산서 발행 오더가 아닙니다.'::text;
        RETURN;
    END IF;
    IF o.state = 7 THEN
        RETURN QUERY SELECT 0, '취소된 오더는 세금계산서를 발행할 수 없습니다.'::text;
        RETURN;
    END IF;
    INSERT INTO invoice_requests (order_id, invoice_kind, operator_id) VALUES (p_order, o.invoice_kind, v_user);
    PERFORM corv_order_log(p_order, o.state, o.rider_id, NULL,
        format('세금계산서 발행 요청 (%s)', CASE o.invoice_kind WHEN 1 THEN '퀵사 계산서' ELSE '고객 계산서' END));
    RETURN QUERY SELECT 1, '세금계산서 발행을 요청했습니다.'::text;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SendInvoice(integer, integer) TO corvantis;
