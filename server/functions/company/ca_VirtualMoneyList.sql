-- Deposits through virtual accounts: the riders' (target 0) or the
-- companies' own (target 1), of the company's list or of one company of it,
-- from p_from to the end of the minute p_to. The last two columns are the
-- company and 0 (a deposit is never pending).
CREATE OR REPLACE FUNCTION ca_VirtualMoneyList(p_company integer, p_chosen integer, p_target integer,
                                               p_from text, p_to text)
RETURNS TABLE (id integer, company_name varchar(39), rider_name varchar(39), rider_no varchar(39),
               amount integer, memo varchar(39), deposited timestamp, company_id integer, pending integer)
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
    RETURN QUERY
    SELECT v.deposit_id, c.name::varchar(39), COALESCE(d.name, '')::varchar(39),
           COALESCE(d.rider_no::text, '')::varchar(39), v.amount, v.memo::varchar(39), v.deposited::timestamp,
           v.company_id, 0
      FROM tbVirtualDeposit v
      JOIN companies c ON c.company_id = v.company_id
      LEFT JOIN riders d ON d.rider_id = v.rider_id
     WHERE v.company_id IN (SELECT corv_rebate_companies(p_company))
       AND (COALESCE(p_chosen, 0) = 0 OR v.company_id = p_chosen)
       AND (v.rider_id IS NULL) = (p_target = 1)
       AND v.deposited >= v_from AND v.deposited < v_to
     ORDER BY v.deposited, v.deposit_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_VirtualMoneyList(integer, integer, integer, text, text) TO corvantis;
