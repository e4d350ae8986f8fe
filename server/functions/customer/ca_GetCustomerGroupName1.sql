-- The customer-group list: the groups of a company whose name holds the
-- text (all of them for an empty text). Columns: name, group id. The second
-- argument is always 0 and selects nothing.
CREATE OR REPLACE FUNCTION ca_GetCustomerGroupName1(p_company integer, p_kind integer, p_text text)
RETURNS TABLE (name text, group_id integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT g.name::text, g.group_id
      FROM customer_groups g
     WHERE g.company_id = p_company
       AND length(btrim(COALESCE(p_text, ''))) <= 40  -- a longer text is in no name
       AND g.name ILIKE corv_like_contains(btrim(COALESCE(p_text, '')))
     ORDER BY g.name, g.group_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetCustomerGroupName1(integer, integer, text) TO corvantis;
