-- The companies an operator's company lists offer: the scope (every company
-- of the head office, or only the listed ones) and the list. Only the
-- session's operator reads and changes its own, and only companies of its
-- head office are listed.

-- The head office's companies, each with whether the operator lists it.
CREATE OR REPLACE FUNCTION ca_GetUserCoID(p_user integer)
RETURNS TABLE (company_id integer, name text, listed boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    PERFORM corv_check_operator(p_user);
    RETURN QUERY
    SELECT c.company_id, left(COALESCE(c.name, ''), 39)::text,
           EXISTS (SELECT 1 FROM operator_companies oc WHERE oc.user_id = p_user AND oc.company_id = c.company_id)
      FROM companies c
     WHERE c.parent_code = r.parent_code AND NOT c.deleted
     ORDER BY c.company_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetUserCoID(integer) TO corvantis;

-- Empties the operator's list and keeps the scope (0 every company, 1 only
-- the listed ones): 1, or -1 for another scope.
CREATE OR REPLACE FUNCTION ca_DelUserCoID(p_user integer, p_scope integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_operator(p_user);
    IF p_scope IS NULL OR p_scope NOT IN (0, 1) THEN
        RETURN -1;
    END IF;
    DELETE FROM operator_companies oc WHERE oc.user_id = p_user;
    UPDATE operators o SET all_companies = (p_scope = 1) WHERE o.user_id = p_user;
    RETURN 1;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelUserCoID(integer, integer) TO corvantis;

-- Adds a company of the head office to the operator's list: 1.
CREATE OR REPLACE FUNCTION ca_SetUserCoID(p_user integer, p_company integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_operator(p_user);
    PERFORM corv_check_own_company(p_company);
    INSERT INTO operator_companies (user_id, company_id) VALUES (p_user, p_company) ON CONFLICT DO NOTHING;
    RETURN 1;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetUserCoID(integer, integer) TO corvantis;

-- The scope and the whole list at once ("501,600", or '' for none): 1, or
-- -1 for another scope or a list that is not company codes. A company that
-- is not of the head office refuses the call; the list stays as it was.
CREATE OR REPLACE FUNCTION ca_SaveUserCoID(p_user integer, p_scope integer, p_list text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_ids integer[];
    v_bad integer;
BEGIN
    PERFORM corv_check_operator(p_user);
    IF p_scope IS NULL OR p_scope NOT IN (0, 1) OR p_list IS NULL
       OR p_list !~ '^([0-9]{1,9}(,[0-9]{1,9})*)?$' THEN
        RETURN -1;
    END IF;
    v_ids := COALESCE(string_to_array(NULLIF(p_list, ''), ',')::integer[], '{}');
    SELECT x INTO v_bad FROM unnest(v_ids) x
     WHERE NOT EXISTS (SELECT 1 FROM companies c WHERE c.company_id = x AND c.parent_code = r.parent_code)
     LIMIT 1;
    IF FOUND THEN
        PERFORM corv_session_refuse(format('company %s is not a company of the logged-in head office', v_bad));
    END IF;
    DELETE FROM operator_companies oc WHERE oc.user_id = p_user;
    INSERT INTO operator_companies (user_id, company_id)
    SELECT DISTINCT p_user, x FROM unnest(v_ids) x;
    UPDATE operators o SET all_companies = (p_scope = 1) WHERE o.user_id = p_user;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SaveUserCoID(integer, integer, text) TO corvantis;
