-- Name lists for combo boxes, one name per row in display order.
CREATE OR REPLACE FUNCTION corv_ref_list(p_list text)
RETURNS TABLE (name text)
LANGUAGE sql STABLE AS $$
    SELECT r.name::text FROM ref_lists r
     WHERE r.list_name = p_list ORDER BY r.sort_order, r.name
$$;
