-- A company's bank account: bank code, bank name, account number, holder.
-- No row for a company of no account.
CREATE OR REPLACE FUNCTION ca_GetBankInfoCom(p_company integer)
RETURNS TABLE (bank_code integer, bank_name varchar(39), account_no varchar(39), account_holder varchar(39))
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT c.bank_code, COALESCE(NULLIF(c.bank_name, ''), b.name, '')::varchar(39), c.account_no::varchar(39),
           c.account_holder::varchar(39)
      FROM companies c
      LEFT JOIN banks b ON b.bank_code = c.bank_code
     WHERE c.company_id = p_company AND (c.account_no <> '' OR c.bank_code <> 0)
$$;
GRANT EXECUTE ON FUNCTION ca_GetBankInfoCom(integer) TO corvantis;
