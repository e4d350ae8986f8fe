-- The addresses of the shown announcement pages of a company's group, in
-- the order they were added.
CREATE OR REPLACE FUNCTION ca_GetAnnouncePage(p_company integer)
RETURNS TABLE (url text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_company(p_company);
    RETURN QUERY SELECT a.url::text FROM corv_company_announces(p_company) a;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetAnnouncePage(integer) TO corvantis;
