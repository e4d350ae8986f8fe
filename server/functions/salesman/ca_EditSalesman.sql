-- Changes a salesman of the session's head office: 1; 0 for an unknown
-- salesman, -1 for a fee kind other than 0 and 1, -2 for a percentage over
-- 100, -3 without a name. An empty password keeps the stored hash; another
-- replaces it. The salesman's customers show the new name. An operator
-- without the settlement right is refused.
CREATE OR REPLACE FUNCTION ca_EditSalesman(p_salesman integer, p_name text, p_phone text, p_memo text,
                                           p_login text, p_password text, p_fee integer, p_fee_kind integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_check integer := corv_salesman_fee_check(p_fee, p_fee_kind);
BEGIN
    PERFORM corv_check_right('settlement');
    IF corv_salesman_own(p_salesman) IS NULL THEN
        RETURN 0;
    END IF;
    IF v_check <> 0 THEN
        RETURN v_check;
    END IF;
    IF btrim(COALESCE(p_name, '')) = '' THEN
        RETURN -3;
    END IF;
    UPDATE salesmen s
       SET name = corv_fit(p_name, 39), phone = corv_fit(COALESCE(p_phone, ''), 19), memo = corv_fit(COALESCE(p_memo, ''), 511),
           fee = COALESCE(p_fee, 0), fee_kind = p_fee_kind, login_id = corv_fit(COALESCE(p_login, ''), 39),
           pwd_hash = CASE WHEN COALESCE(p_password, '') = '' THEN s.pwd_hash
                           ELSE corv_password_hash(p_password) END
     WHERE s.salesman_id = p_salesman;
    UPDATE customers c
       SET salesman_name = corv_fit(p_name, 39)
      FROM companies co
     WHERE c.salesman_id = p_salesman AND co.company_id = c.company_id AND co.parent_code = r.parent_code;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_EditSalesman(integer, text, text, text, text, text, integer, integer) TO corvantis;
