-- The numbers that refused a company's SMS in [p_from, p_to), newest first:
-- number, time of the refusal, its id.
CREATE OR REPLACE FUNCTION ca_SmsDenyList(p_company integer, p_from text, p_to text)
RETURNS TABLE (phone text, created timestamp, deny_id integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_company(p_company);
    RETURN QUERY
    SELECT d.phone::text, d.created::timestamp, d.deny_id
      FROM tbSmsDeny d
     WHERE d.company_code = p_company
       AND d.created >= p_from::timestamp AND d.created < p_to::timestamp
     ORDER BY d.created DESC, d.deny_id DESC;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SmsDenyList(integer, text, text) TO corvantis;
