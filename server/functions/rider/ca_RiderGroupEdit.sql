-- The rider-group editor: the list, add, rename and delete. A group is one
-- of a company of the logged-in head office.

-- The groups of a company's head office and branches.
CREATE OR REPLACE FUNCTION ca_RiderGroupGet(p_company integer)
RETURNS TABLE (group_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT g.group_id, g.name::text FROM rider_groups g
     WHERE g.company_id IN (SELECT corv_own_companies(p_company))
     ORDER BY g.group_id
$$;
GRANT EXECUTE ON FUNCTION ca_RiderGroupGet(integer) TO corvantis;

-- A new group of the company: its id, or -1 for an empty or too long name,
-- -2 when the company has a group of that name.
CREATE OR REPLACE FUNCTION ca_RiderGroupAdd(p_company integer, p_name text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_id integer;
BEGIN
    IF btrim(COALESCE(p_name, '')) = '' OR length(p_name) > 39 THEN
        RETURN -1;
    END IF;
    -- One add of a company at a time, so that two cannot both pass the name check.
    PERFORM pg_advisory_xact_lock(hashtext('corvantis.rider_group'), p_company);
    IF EXISTS (SELECT 1 FROM rider_groups g WHERE g.company_id = p_company AND g.name = p_name) THEN
        RETURN -2;
    END IF;
    INSERT INTO rider_groups (company_id, name) VALUES (p_company, p_name) RETURNING group_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderGroupAdd(integer, text) TO corvantis;

-- Renames a group: 1 done, -1 empty or too long name, -2 another group of
-- its company has that name, -3 no such group of the head office.
CREATE OR REPLACE FUNCTION ca_RiderGroupEdit(p_group integer, p_name text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
BEGIN
    SELECT g.company_id INTO v_company FROM rider_groups g JOIN companies c ON c.company_id = g.company_id
     WHERE g.group_id = p_group AND c.parent_code = v_session.parent_code;
    IF v_company IS NULL THEN
        RETURN -3;
    END IF;
    IF btrim(COALESCE(p_name, '')) = '' OR length(p_name) > 39 THEN
        RETURN -1;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('corvantis.rider_group'), v_company);
    IF EXISTS (SELECT 1 FROM rider_groups g WHERE g.company_id = v_company AND g.name = p_name AND g.group_id <> p_group) THEN
        RETURN -2;
    END IF;
    UPDATE rider_groups SET name = p_name WHERE group_id = p_group;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderGroupEdit(integer, text) TO corvantis;

-- Deletes a group; its riders go back to group 0 ("미지정"). 1 done, -1 no
-- such group of the head office.
CREATE OR REPLACE FUNCTION ca_RiderGroupDel(p_group integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM rider_groups g JOIN companies c ON c.company_id = g.company_id
                    WHERE g.group_id = p_group AND c.parent_code = v_session.parent_code) THEN
        RETURN -1;
    END IF;
    UPDATE riders SET rider_group_id = 0 WHERE rider_group_id = p_group;
    DELETE FROM rider_groups WHERE group_id = p_group;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderGroupDel(integer) TO corvantis;
