-- The received calls of a company of the logged-in head office per called
-- line, from the first to the last day ("yyyymmdd") inclusive. A first day
-- after the last, or a text that is no date, gives no rows.
CREATE OR REPLACE FUNCTION ca_ReportCallCount(p_company integer, p_from text, p_to text)
RETURNS TABLE (line text, calls integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_from date;
    v_to date;
BEGIN
    IF COALESCE(p_from, '') !~ '^[0-9]{8}$' OR COALESCE(p_to, '') !~ '^[0-9]{8}$' THEN
        RETURN;
    END IF;
    BEGIN
        v_from := to_date(p_from, 'YYYYMMDD');
        v_to := to_date(p_to, 'YYYYMMDD');
    EXCEPTION WHEN OTHERS THEN
        RETURN;
    END;
    IF to_char(v_from, 'YYYYMMDD') <> p_from OR to_char(v_to, 'YYYYMMDD') <> p_to THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT left(l.line, 50)::text, count(*)::integer
      FROM tbCallList l
     WHERE l.company_id = p_company
       AND l.created >= v_from AND l.created < v_to + 1
     GROUP BY l.line
     ORDER BY l.line;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportCallCount(integer, text, text) TO corvantis;
