-- The saved message texts of a company, oldest first.
CREATE OR REPLACE FUNCTION ca_GetMsg(p_company integer)
RETURNS TABLE (msg_id integer, message text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT m.msg_id, m.message::text FROM tbOrderMsg m
     WHERE m.company_id = p_company
     ORDER BY m.msg_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetMsg(integer) TO corvantis;
