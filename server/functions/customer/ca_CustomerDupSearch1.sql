-- Duplicate customers of a company: those whose main phone, digits only,
-- another customer of the company has too; ordered by that number so that
-- the duplicates come one after the other. The numbers are counted from the
-- index of (company, digits); only the duplicates' rows are read.
CREATE OR REPLACE FUNCTION ca_CustomerDupSearch1(p_company integer)
RETURNS SETOF corv_customer_short_row
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_customer_search(p_company);
    SELECT r.*
      FROM customers c CROSS JOIN LATERAL corv_customer_short_row(c) r
     WHERE c.customer_id = ANY (ARRAY(
               SELECT d.customer_id
                 FROM (SELECT k.customer_id, k.digits, count(*) OVER (PARTITION BY k.digits) AS n
                         FROM (SELECT c2.customer_id, regexp_replace(c2.tel, '[^0-9]', '', 'g') AS digits
                                 FROM customers c2 WHERE c2.company_id = p_company) k) d
                WHERE d.n > 1 AND d.digits <> ''))
     ORDER BY regexp_replace(c.tel, '[^0-9]', '', 'g'), c.customer_id
$$;
GRANT EXECUTE ON FUNCTION ca_CustomerDupSearch1(integer) TO corvantis;
