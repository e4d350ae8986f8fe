-- The callback numbers an operator may send dispatch SMS from: the phone and
-- the listed numbers of each company of the office, digits only, each once.
-- 2 columns: number, company id.
CREATE OR REPLACE FUNCTION corv_sms_callbacks(p_company integer)
RETURNS TABLE (number text, company_id integer, pos integer)
LANGUAGE sql STABLE AS $$
    SELECT DISTINCT ON (n.number) n.number, n.company_id, n.pos
      FROM (SELECT regexp_replace(c.tel, '[^0-9]', '', 'g') AS number, c.company_id, 0 AS pos
              FROM companies c WHERE c.company_id IN (SELECT corv_own_companies(p_company))
            UNION ALL
            SELECT regexp_replace(l.v, '[^0-9]', '', 'g'), c.company_id, l.k::integer
              FROM companies c, unnest(string_to_array(c.number_list, ',')) WITH ORDINALITY l(v, k)
             WHERE c.company_id IN (SELECT corv_own_companies(p_company))) n
     WHERE length(n.number) BETWEEN 7 AND 19
     ORDER BY n.number, n.company_id, n.pos
$$;
