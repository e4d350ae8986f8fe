-- The orders changed since p_since ("YYYY-MM-DD HH:MI:SS", the refresh time
-- of the caller's previous read) that an operator of company p_company may
-- see, masked as in ca_SGetAllOrder11. The window reaches a few seconds back,
-- so that a change committed just after the previous read is not missed; an
-- order sent twice is merged twice, which changes nothing. p_flag is carried
-- by the call and not used. The company must be one of the logged-in head
-- office; it is kept for the session (see ca_SGetAllOrder11).
DROP FUNCTION IF EXISTS ca_SGetAutoAllOrder2(integer, integer, text);
CREATE FUNCTION ca_SGetAutoAllOrder2(p_company integer, p_flag integer, p_since text)
RETURNS SETOF order_row_changed
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_now timestamp := localtimestamp(0);
    v_since timestamp;
    v_own integer[] := corv_order_own_companies(p_company);
BEGIN
    BEGIN
        v_since := p_since::timestamp;
    EXCEPTION WHEN others THEN
        RAISE EXCEPTION '갱신 기준 시각이 올바르지 않습니다: %', p_since;
    END;
    PERFORM corv_session_keep_order_company(p_company);
    RETURN QUERY
    SELECT r.*
      FROM tbOrder o
     CROSS JOIN LATERAL corv_order_mask(o, o.company_id = ANY (v_own)) m
     CROSS JOIN LATERAL corv_order_row_changed(m, v_now) r
     WHERE corv_order_visible(o, p_company, v_own)
       AND o.changed_at >= v_since - interval '3 seconds'
     ORDER BY o.changed_at, o.order_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SGetAutoAllOrder2(integer, integer, text) TO corvantis;
