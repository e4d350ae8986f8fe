-- The charge-money movements of a company in [p_from, p_to), oldest first,
-- of the kinds whose filter is on (0 현금, 1 송금, 2 문자, 3 신용, 4 오더,
-- 5 콜비 이전; 일비 and 기타 always pass). Another company than the
-- session's own only for a session that sees its head office's companies.
CREATE OR REPLACE FUNCTION ca_BankBase1(
    p_company integer, p_from text, p_to text,
    p_f0 integer, p_f1 integer, p_f2 integer, p_f3 integer, p_f4 integer, p_f5 integer)
RETURNS TABLE (created timestamp, kind integer, description varchar(2047), amount integer, balance integer,
               order_company integer, receive_company integer, rider_id integer, origin varchar(39),
               destination varchar(39), order_day integer, order_company_name varchar(39),
               receive_company_name varchar(39), rider_name varchar(39))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_company(p_company);
    v_from timestamp := corv_ledger_time(p_from);
    v_to timestamp := corv_ledger_time(p_to);
    v_on boolean[] := corv_ledger_filters(p_f0, p_f1, p_f2, p_f3, p_f4, p_f5, 1, 1);
BEGIN
    IF p_company IS DISTINCT FROM r.company_id AND NOT corv_session_sees_branches(r) THEN
        PERFORM corv_session_refuse(format('company %s may not read the charge money of company %s',
                                           r.company_id, COALESCE(p_company::text, 'NULL')));
    END IF;
    RETURN QUERY
    SELECT m.created::timestamp, m.ledger_kind::integer, m.memo::varchar(2047), m.amount,
           corv_int32(m.balance_after), m.order_company, m.receive_company, m.rider_id, m.origin, m.destination,
           m.order_day, COALESCE(oc.name, '')::varchar(39), COALESCE(rc.name, '')::varchar(39),
           COALESCE(rd.name, '')::varchar(39)
      FROM tbCallMoney m
      LEFT JOIN companies oc ON oc.company_id = m.order_company AND m.order_company <> 0
      LEFT JOIN companies rc ON rc.company_id = m.receive_company AND m.receive_company <> 0
      LEFT JOIN riders rd ON rd.rider_id = m.rider_id AND m.rider_id <> 0
     WHERE m.company_id = p_company AND m.created >= v_from AND m.created < v_to
       AND v_on[corv_ledger_filter_of(m.ledger_kind) + 1]
     ORDER BY m.created, m.entry_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BankBase1(integer, text, text, integer, integer, integer, integer, integer, integer)
    TO corvantis;
