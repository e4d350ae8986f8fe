-- A new salesman of a company of the session's head office, registered by
-- the session's operator: its id; -1 for a fee kind other than 0 and 1, -2
-- for a percentage over 100, -3 without a name. The password is hashed.
-- An operator without the settlement right is refused.
CREATE OR REPLACE FUNCTION ca_AddSalesman(p_company integer, p_name text, p_phone text, p_memo text,
                                          p_user integer, p_login text, p_password text, p_fee integer,
                                          p_fee_kind integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_check integer := corv_salesman_fee_check(p_fee, p_fee_kind);
    v_id integer;
BEGIN
    PERFORM corv_check_right('settlement');
    IF v_check <> 0 THEN
        RETURN v_check;
    END IF;
    IF btrim(COALESCE(p_name, '')) = '' THEN
        RETURN -3;
    END IF;
    INSERT INTO salesmen (company_id, name, phone, memo, fee, fee_kind, login_id, pwd_hash, created_by)
    VALUES (p_company, corv_fit(p_name, 39), corv_fit(COALESCE(p_phone, ''), 19), corv_fit(COALESCE(p_memo, ''), 511),
            COALESCE(p_fee, 0), p_fee_kind, corv_fit(COALESCE(p_login, ''), 39),
            CASE WHEN COALESCE(p_password, '') = '' THEN '' ELSE corv_password_hash(p_password) END, r.user_id)
    RETURNING salesman_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_AddSalesman(integer, text, text, text, integer, text, text, integer, integer)
    TO corvantis;
