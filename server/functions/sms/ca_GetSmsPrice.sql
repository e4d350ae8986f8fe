-- The price of one SMS for a company: its own price, else the common one
-- (company 0); no row when neither is set.
CREATE OR REPLACE FUNCTION ca_GetSmsPrice(p_company integer)
RETURNS TABLE (price double precision)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT p.price::double precision
      FROM tbSmsPrice p
     WHERE p.company_id IN (p_company, 0)
     ORDER BY (p.company_id = p_company) DESC
     LIMIT 1
$$;
GRANT EXECUTE ON FUNCTION ca_GetSmsPrice(integer) TO corvantis;
