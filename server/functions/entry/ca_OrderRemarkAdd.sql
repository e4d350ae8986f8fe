-- Saves a remark text for a company of the session's head office; the new
-- remark's id, 0 for an empty text.
CREATE OR REPLACE FUNCTION ca_OrderRemarkAdd(p_company integer, p_remark text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_id integer;
BEGIN
    IF COALESCE(p_remark, '') = '' THEN
        RETURN 0;
    END IF;
    INSERT INTO tbRemark (company_id, remark) VALUES (p_company, corv_fit(p_remark, 2047))
    RETURNING remark_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_OrderRemarkAdd(integer, text) TO corvantis;
