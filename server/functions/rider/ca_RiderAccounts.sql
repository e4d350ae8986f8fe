-- The banks that issue virtual accounts, by code: a reference list.
CREATE OR REPLACE FUNCTION ca_GetBankList()
RETURNS TABLE (bank_code integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT b.bank_code, b.name::text FROM virtual_account_banks b ORDER BY b.bank_code
$$;
GRANT EXECUTE ON FUNCTION ca_GetBankList() TO corvantis;

-- A rider's virtual account: account number, bank code, bank name; no row
-- when the rider has none or is unknown. Needs the rider-administration
-- right; a rider of another head office is refused.
CREATE OR REPLACE FUNCTION ca_GetRidersAccount(p_rider integer)
RETURNS TABLE (account_no text, bank_code integer, bank_name text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF NOT corv_has_right('rider_admin') THEN
        PERFORM corv_session_refuse('the operator logged in has no right to administer riders');
    END IF;
    PERFORM corv_check_rider(p_rider);
    RETURN QUERY
    SELECT r.virtual_account::text, r.virtual_bank_code, COALESCE(b.name, '')::text
      FROM riders r
      LEFT JOIN virtual_account_banks b ON b.bank_code = r.virtual_bank_code
     WHERE r.rider_id = p_rider AND r.virtual_account <> '';
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetRidersAccount(integer) TO corvantis;
