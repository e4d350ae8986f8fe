-- The company's four dispatch SMS templates as one row; no row for a company
-- without templates. A company of another head office is refused.
CREATE OR REPLACE FUNCTION ca_BachaSmsLoad(p_company integer)
RETURNS TABLE (template1 text, template2 text, template3 text, template4 text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_company(p_company);
    RETURN QUERY
    SELECT t.template1::text, t.template2::text, t.template3::text, t.template4::text
      FROM dispatch_sms_templates t
     WHERE t.company_id = p_company;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BachaSmsLoad(integer) TO corvantis;
