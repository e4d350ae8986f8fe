-- The shown pages of a company's group within its head office.
CREATE OR REPLACE FUNCTION corv_company_announces(p_company integer)
RETURNS SETOF tbAnnounce
LANGUAGE sql STABLE AS $$
    SELECT a.*
      FROM tbAnnounce a
      JOIN companies c ON c.company_id = p_company
     WHERE a.parent_code = c.parent_code AND a.group_id = c.group_code AND a.shown = 1
       AND a.url ~* '^https?://'
     ORDER BY a.id
$$;
