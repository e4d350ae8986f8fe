-- The call-money balance in won of a call centre of the logged-in head
-- office (the ledgers of the centre's companies). Sharing and hand-over need
-- at least 30 000. Given the session's own company code, when that is no
-- centre code of the head office, the balance of that company's ledger
-- (the SMS credit top-up shows it).
CREATE OR REPLACE FUNCTION ca_GetCallMoney(p_center integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF p_center = v_session.company_id
       AND NOT EXISTS (SELECT 1 FROM companies c
                        WHERE c.parent_code = v_session.parent_code AND c.center_code = p_center) THEN
        RETURN (SELECT GREATEST(LEAST(COALESCE(sum(m.amount), 0), 2147483647), -2147483648)::integer
                  FROM tbCallMoney m
                 WHERE m.company_id = p_center);
    END IF;
    PERFORM corv_check_center(p_center);
    RETURN corv_center_call_money(p_center);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCallMoney(integer) TO corvantis;
