-- The operators of the logged-in head office that the session's operator
-- may change (itself included), for the operator pane's choice: working
-- ones first, then by company and name, each with its level (0 or less an
-- administrator). Only an administrator (a working operator of level 0 or
-- less) gets the list; anyone else is refused.
DROP FUNCTION IF EXISTS ca_UserList();
CREATE FUNCTION ca_UserList()
RETURNS TABLE (user_id integer, company_id integer, company_name text, name text, login_id text, retired boolean,
               level integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM operators a WHERE a.user_id = r.user_id AND a.level <= 0 AND NOT a.retired) THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = '접수자를 관리할 권한이 없습니다.';
    END IF;
    RETURN QUERY
        SELECT o.user_id, o.company_id, left(c.name, 39)::text, o.name::text, o.login_id::text, o.retired,
               o.level::integer
          FROM operators o
          JOIN companies c ON c.company_id = o.company_id
         WHERE c.parent_code = r.parent_code AND corv_may_manage_operator(o.user_id)
         ORDER BY o.retired, o.company_id, o.name, o.user_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_UserList() TO corvantis;
