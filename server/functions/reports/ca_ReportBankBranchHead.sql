-- A branch's charge-money balance now.
CREATE OR REPLACE FUNCTION ca_ReportBankBranchHead(p_branch integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_company(p_branch);
    RETURN corv_int32(corv_call_money_balance(p_branch));
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportBankBranchHead(integer) TO corvantis;
