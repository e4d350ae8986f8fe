-- A company's refund requests, newest first: time, request number, state,
-- amount (digits), the account as requested, the result and the bank
-- relay's last result code.
CREATE OR REPLACE FUNCTION ca_GetSendMoneyList(p_company integer)
RETURNS TABLE (requested timestamp, request_no varchar(39), state varchar(39), amount varchar(39),
               bank_name varchar(39), account_no varchar(39), account_holder varchar(39),
               result varchar(39), result_code varchar(39))
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT r.requested::timestamp, r.rebate_id::text::varchar(39), corv_rebate_state_text(r.state)::varchar(39),
           r.amount::text::varchar(39), r.bank_name::varchar(39), r.account_no::varchar(39),
           r.account_holder::varchar(39),
           (CASE WHEN r.result_code <> '' THEN '응답 ' || r.result_code
                 ELSE corv_rebate_state_text(r.state) END)::varchar(39),
           r.result_code::varchar(39)
      FROM tbCallMoneyRebate r
     WHERE r.company_id = p_company
     ORDER BY r.requested DESC, r.rebate_id DESC
$$;
GRANT EXECUTE ON FUNCTION ca_GetSendMoneyList(integer) TO corvantis;
