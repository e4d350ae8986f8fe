-- The search popup's rider list: the riders of the company and of the other
-- companies of its head office. Kind 0 looks for the rider number p_number,
-- kind 1 for p_text in the name. Working riders first, then by company and number.
CREATE OR REPLACE FUNCTION ca_RiderAutoFind(p_company integer, p_kind integer, p_text text, p_number integer)
RETURNS TABLE (rider_id integer, company_name text, rider_name text, rider_no text, retired boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT r.rider_id, co.name::text, r.name::text, r.rider_no::text, r.retired
      FROM riders r
      JOIN companies co ON co.company_id = r.company_id
     WHERE (r.company_id = p_company
            OR (co.parent_code <> 0
                AND co.parent_code = (SELECT h.parent_code FROM companies h WHERE h.company_id = p_company)))
       AND CASE p_kind
             WHEN 0 THEN p_number > 0 AND r.rider_no = p_number
             WHEN 1 THEN btrim(coalesce(p_text, '')) <> '' AND length(btrim(p_text)) <= 39
                         AND r.name ILIKE corv_like_contains(btrim(p_text))
             ELSE false
           END
     ORDER BY r.retired, r.company_id, r.rider_no, r.rider_id
$$;
GRANT EXECUTE ON FUNCTION ca_RiderAutoFind(integer, integer, text, integer) TO corvantis;
