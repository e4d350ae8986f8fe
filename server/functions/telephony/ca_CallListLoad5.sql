-- The received calls of one day (p_day "yyyymmdd") of a company of the
-- logged-in head office, newest first: every operator's with p_all 1, else
-- only the session operator's (the name sent is not used to choose). The
-- time is the server's own, "MM-DD HH24:MI:SS" like the client's live rows.
-- The customer columns are the call's customer as it stands, else what was
-- kept with the call. A day that is no date gives no rows.
CREATE OR REPLACE FUNCTION ca_CallListLoad5(p_company integer, p_operator text, p_all integer, p_day text)
RETURNS TABLE (call_time text, customer_name text, phone text, line text, biz_name text, dept text,
               manager text, call_id integer, extension text, customer_id integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_day date;
BEGIN
    IF COALESCE(p_day, '') !~ '^[0-9]{8}$' THEN
        RETURN;
    END IF;
    BEGIN
        v_day := to_date(p_day, 'YYYYMMDD');
    EXCEPTION WHEN OTHERS THEN
        RETURN;
    END;
    IF to_char(v_day, 'YYYYMMDD') <> p_day THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT to_char(l.created, 'MM-DD HH24:MI:SS'),
           left(COALESCE(c.name, l.customer_name), 60)::text,
           left(l.phone, 50)::text,
           left(l.line, 50)::text,
           left(COALESCE(c.biz_name, l.biz_name), 50)::text,
           left(COALESCE(c.dept, l.dept_name), 50)::text,
           left(COALESCE(c.manager, l.manager), 50)::text,
           l.call_id,
           left(l.extension, 50)::text,
           COALESCE(c.customer_id, 0)
      FROM tbCallList l
      LEFT JOIN customers c
        ON c.customer_id = l.customer_id AND l.customer_id > 0
       AND EXISTS (SELECT 1 FROM companies o
                    WHERE o.company_id = c.company_id AND o.parent_code = v_session.parent_code)
     WHERE l.company_id = p_company
       AND l.created >= v_day AND l.created < v_day + 1
       AND (COALESCE(p_all, 0) <> 0 OR l.user_id = v_session.user_id)
     ORDER BY l.created DESC, l.call_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CallListLoad5(integer, text, integer, text) TO corvantis;
