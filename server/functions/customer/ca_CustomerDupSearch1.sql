-- Duplicate customers of a company: those whose main phone, digits only,
-- another customer of the company has too; ordered by that number so that
-- the duplicates come one after the other.
CREATE OR REPLACE FUNCTION ca_CustomerDupSearch1(p_company integer)
RETURNS SETOF corv_customer_short_row
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_customer_search(p_company);
    WITH d AS (
        SELECT regexp_replace(c.tel, '[^0-9]', '', 'g') AS digits
          FROM customers c
         WHERE c.company_id = p_company AND regexp_replace(c.tel, '[^0-9]', '', 'g') <> ''
         GROUP BY 1 HAVING count(*) > 1)
    SELECT r.*
      FROM customers c
      JOIN d ON d.digits = regexp_replace(c.tel, '[^0-9]', '', 'g')
      CROSS JOIN LATERAL corv_customer_short_row(c) r
     WHERE c.company_id = p_company
     ORDER BY d.digits, c.customer_id
$$;
GRANT EXECUTE ON FUNCTION ca_CustomerDupSearch1(integer) TO corvantis;
