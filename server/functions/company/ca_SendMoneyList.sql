-- Instant withdrawals (target 0: the riders') and refund requests (target
-- 1: the companies') of the company's list, or of one company of it
-- (p_chosen), from p_from to the end of the minute p_to. The last two
-- columns are the company and 1 for a refund request still pending.
CREATE OR REPLACE FUNCTION ca_SendMoneyList(p_company integer, p_chosen integer, p_target integer,
                                            p_from text, p_to text)
RETURNS TABLE (id integer, company_name varchar(39), rider_name varchar(39), rider_no varchar(39),
               amount integer, result varchar(39), requested timestamp, company_id integer, pending integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_from timestamp := corv_list_minute(p_from);
    v_to timestamp := corv_list_minute(p_to) + interval '1 minute';
BEGIN
    IF COALESCE(p_chosen, 0) <> 0 THEN
        PERFORM corv_check_own_company(p_chosen);
    END IF;
    IF p_target = 1 THEN
        RETURN QUERY
        SELECT r.rebate_id, c.name::varchar(39), ''::varchar(39), ''::varchar(39), r.amount,
               (CASE WHEN r.result_code <> '' THEN '응답 ' || r.result_code
                     ELSE corv_rebate_state_text(r.state) END)::varchar(39),
               r.requested::timestamp, r.company_id, CASE WHEN r.state = 1 THEN 1 ELSE 0 END
          FROM tbCallMoneyRebate r
          JOIN companies c ON c.company_id = r.company_id
         WHERE r.company_id IN (SELECT corv_rebate_companies(p_company))
           AND (COALESCE(p_chosen, 0) = 0 OR r.company_id = p_chosen)
           AND r.requested >= v_from AND r.requested < v_to
         ORDER BY r.requested, r.rebate_id;
    ELSE
        RETURN QUERY
        SELECT s.send_id, c.name::varchar(39), d.name::varchar(39), d.rider_no::text::varchar(39), s.amount,
               s.result::varchar(39), s.requested::timestamp, s.company_id, 0
          FROM tbRiderSendMoney s
          JOIN companies c ON c.company_id = s.company_id
          JOIN riders d ON d.rider_id = s.rider_id
         WHERE s.company_id IN (SELECT corv_rebate_companies(p_company))
           AND (COALESCE(p_chosen, 0) = 0 OR s.company_id = p_chosen)
           AND s.requested >= v_from AND s.requested < v_to
         ORDER BY s.requested, s.send_id;
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SendMoneyList(integer, integer, integer, text, text) TO corvantis;
