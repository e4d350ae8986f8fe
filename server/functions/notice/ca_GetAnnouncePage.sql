-- The announcement page addresses of a company, in display order.
CREATE OR REPLACE FUNCTION ca_GetAnnouncePage(p_company integer)
RETURNS TABLE (url text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT COALESCE(a.url, '')::text
      FROM tbAnnouncePage a
     WHERE a.company_id = p_company
     ORDER BY a.sort_order, a.id
$$;
GRANT EXECUTE ON FUNCTION ca_GetAnnouncePage(integer) TO corvantis;
