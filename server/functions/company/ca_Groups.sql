-- Named groups of a company group (second argument unused, 0).
CREATE OR REPLACE FUNCTION ca_InitInGrName(p_group_code integer, p_unused integer)
RETURNS TABLE (group_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_group(p_group_code);
    SELECT group_id, name::text FROM company_group_names
     WHERE group_code = p_group_code ORDER BY group_id
$$;
GRANT EXECUTE ON FUNCTION ca_InitInGrName(integer, integer) TO corvantis;

-- Rider groups of a company's head office and branches.
CREATE OR REPLACE FUNCTION ca_GetRiderGroup(p_company integer)
RETURNS TABLE (group_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT g.group_id, g.name::text FROM rider_groups g
     WHERE g.company_id IN (SELECT corv_own_companies(p_company))
     ORDER BY g.group_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetRiderGroup(integer) TO corvantis;

-- Dispatch groups of a call centre.
CREATE OR REPLACE FUNCTION ca_GetBaechaGroup1(p_center integer)
RETURNS TABLE (col1 integer, group_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_center(p_center);
    SELECT col1, group_id, name::text FROM baecha_groups
     WHERE center_code = p_center ORDER BY group_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetBaechaGroup1(integer) TO corvantis;

-- Child records of a head office.
CREATE OR REPLACE FUNCTION ca_ChildObj(p_parent integer)
RETURNS TABLE (child_id integer, col2 integer, name text, text_value text, flag boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_parent(p_parent);
    SELECT child_id, col2, name::text, text_value::text, flag FROM company_children
     WHERE parent_code = p_parent ORDER BY child_id
$$;
GRANT EXECUTE ON FUNCTION ca_ChildObj(integer) TO corvantis;

-- Places registered by the users of a company's head office and branches, per region.
CREATE OR REPLACE FUNCTION ca_UserDataObj5(p_company integer, p_region integer, p_unused integer)
RETURNS TABLE (data_id integer, sido text, place_name text, dong text,
               col5 integer, col6 integer, col7 integer, col8 integer,
               value1 integer, value2 integer, sigungu text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT data_id, sido::text, place_name::text, dong::text, col5, col6, col7, col8,
           value1, value2, sigungu::text
      FROM user_places
     WHERE company_id IN (SELECT corv_own_companies(p_company)) AND region = p_region
     ORDER BY data_id
$$;
GRANT EXECUTE ON FUNCTION ca_UserDataObj5(integer, integer, integer) TO corvantis;
