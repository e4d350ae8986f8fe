-- The memos written about the company's customers from p_start to p_end
-- (texts 'YYYY-MM-DD HH:MM:SS', both ends included), oldest first, each
-- whole with its read mark. An unreadable time gives no rows.
CREATE OR REPLACE FUNCTION ca_CustomerMemoGet1(p_company integer, p_start text, p_end text)
RETURNS TABLE (name text, tel text, writer text, content text, written timestamp, is_read boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_customer_search(p_company);
    v_start timestamp := corv_customer_search_date(p_start);
    v_end timestamp := corv_customer_search_date(p_end);
BEGIN
    IF v_start IS NULL OR v_end IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
        SELECT c.name::text, c.tel::text, m.writer::text, m.content::text, m.written::timestamp, m.is_read
          FROM customer_memos m JOIN customers c ON c.customer_id = m.customer_id
         WHERE c.company_id = p_company AND m.written >= v_start AND m.written <= v_end
         ORDER BY m.written, m.memo_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerMemoGet1(integer, text, text) TO corvantis;
