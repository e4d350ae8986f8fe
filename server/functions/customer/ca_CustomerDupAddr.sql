-- The name of a customer of the company who already has the address, if any.
CREATE OR REPLACE FUNCTION ca_CustomerDupAddr(p_company integer, p_address text)
RETURNS TABLE (name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.name::text FROM customers c
     WHERE c.company_id = p_company
       AND btrim(p_address) <> ''
       AND c.address = btrim(p_address)
     ORDER BY c.customer_id
     LIMIT 1
$$;
GRANT EXECUTE ON FUNCTION ca_CustomerDupAddr(integer, text) TO corvantis;
