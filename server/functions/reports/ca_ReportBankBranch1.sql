-- The charge-money movements of a branch from p_from to the end of the
-- minute p_to names, oldest first. p_kind is the position of the client's
-- kind list: 0 every kind, then 1 오더처리, 2 프로그램사용료, 3 기사사용료,
-- 4 문자전송, 5 가상계좌, 6 충전금이전, 7 기타 (the branch kinds 4, 6, 1, 2,
-- 3, 5 and 0).
CREATE OR REPLACE FUNCTION ca_ReportBankBranch1(p_company integer, p_branch integer, p_kind integer,
                                                p_from text, p_to text)
RETURNS TABLE (created timestamp, description varchar(4095), kind integer, income integer, expense integer,
               balance integer, remark varchar(4095), order_day integer, order_company varchar(79),
               receive_company varchar(79), rider_name varchar(79))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_company(p_company);
    v_from timestamp := corv_ledger_time(p_from);
    v_to timestamp := corv_ledger_time(p_to) + interval '1 minute';
    v_kind integer := (ARRAY[4, 6, 1, 2, 3, 5, 0])[p_kind];
BEGIN
    PERFORM corv_check_company(p_branch);
    IF COALESCE(p_kind, -1) NOT BETWEEN 0 AND 7 THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT m.created::timestamp, m.memo::varchar(4095), m.branch_kind::integer,
           GREATEST(m.amount, 0), GREATEST(-m.amount, 0), corv_int32(m.balance_after),
           COALESCE(cp.name, '')::varchar(4095), m.order_day, COALESCE(oc.name, '')::varchar(79),
           COALESCE(rc.name, '')::varchar(79), COALESCE(rd.name, '')::varchar(79)
      FROM tbCallMoney m
      LEFT JOIN companies cp ON cp.company_id = m.counterpart AND m.counterpart <> 0
      LEFT JOIN companies oc ON oc.company_id = m.order_company AND m.order_company <> 0
      LEFT JOIN companies rc ON rc.company_id = m.receive_company AND m.receive_company <> 0
      LEFT JOIN riders rd ON rd.rider_id = m.rider_id AND m.rider_id <> 0
     WHERE m.company_id = p_branch AND m.created >= v_from AND m.created < v_to
       AND (p_kind = 0 OR m.branch_kind = v_kind)
     ORDER BY m.created, m.entry_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportBankBranch1(integer, integer, integer, text, text) TO corvantis;
