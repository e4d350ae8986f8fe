-- Dispatch groups of a company's call centre: the list, add, delete and
-- rename of the dispatch-group window. The groups are keyed by centre
-- (baecha_groups.center_code); the company names its centre.

-- The groups of the company's centre, by id (the rows ca_GetBaechaGroup1
-- reads for the centre). Columns: group id, name.
CREATE OR REPLACE FUNCTION ca_GetBaechaGroup(p_company integer)
RETURNS TABLE (group_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT b.group_id, b.name::text FROM baecha_groups b
     WHERE b.center_code = (SELECT c.center_code FROM companies c
                             WHERE c.company_id = p_company
                               AND c.parent_code = corv_session_parent())
     ORDER BY b.group_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetBaechaGroup(integer) TO corvantis;

-- Adds a group to the company's centre: 1 added, 0 refused (no name).
CREATE OR REPLACE FUNCTION ca_BaechaGroupAdd(p_company integer, p_name text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_center integer := corv_baecha_group_center(p_company);
    v_name text := corv_fit(btrim(COALESCE(p_name, '')), 39);
BEGIN
    IF v_name = '' THEN
        RETURN 0;
    END IF;
    INSERT INTO baecha_groups (center_code, name) VALUES (v_center, v_name);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BaechaGroupAdd(integer, text) TO corvantis;

-- Deletes a group of the company's centre and takes it off the head
-- office's riders that carried it: 1 deleted, 0 no such group there.
CREATE OR REPLACE FUNCTION ca_BaechaGroupDel(p_company integer, p_group integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_center integer := corv_baecha_group_center(p_company);
BEGIN
    DELETE FROM baecha_groups b WHERE b.group_id = p_group AND b.center_code = v_center;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    UPDATE riders r SET baecha_group_id = 0
     WHERE r.baecha_group_id = p_group
       AND r.company_id IN (SELECT c.company_id FROM companies c WHERE c.parent_code = corv_session_parent());
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BaechaGroupDel(integer, integer) TO corvantis;

-- Renames a group of the company's centre: 1 renamed, 0 refused (no name,
-- or no such group there).
CREATE OR REPLACE FUNCTION ca_BaechaGroupEdit(p_company integer, p_group integer, p_name text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_center integer := corv_baecha_group_center(p_company);
    v_name text := corv_fit(btrim(COALESCE(p_name, '')), 39);
BEGIN
    IF v_name = '' THEN
        RETURN 0;
    END IF;
    UPDATE baecha_groups b SET name = v_name WHERE b.group_id = p_group AND b.center_code = v_center;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BaechaGroupEdit(integer, integer, text) TO corvantis;
