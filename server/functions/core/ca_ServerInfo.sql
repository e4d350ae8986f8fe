-- The server directory as one row of 25 small integers; no row when the
-- directory is empty. Column order (the client binds the same):
--   1-5 first address part of servers 1-5 (message, database, update, map, web)
--   6-10 second part, 11-15 third part, 16-20 fourth part, 21-25 ports.
-- A company's own entries replace the common ones (company_code 0).
-- The start-up reads the common entries (company 0) before the login; a
-- company's own entries only a session of its head office reads.
CREATE OR REPLACE FUNCTION ca_ServerInfo(p_company integer)
RETURNS TABLE (
    m1 smallint, d1 smallint, u1 smallint, p1 smallint, w1 smallint,
    m2 smallint, d2 smallint, u2 smallint, p2 smallint, w2 smallint,
    m3 smallint, d3 smallint, u3 smallint, p3 smallint, w3 smallint,
    m4 smallint, d4 smallint, u4 smallint, p4 smallint, w4 smallint,
    m_port smallint, d_port smallint, u_port smallint, p_port smallint, w_port smallint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company) WHERE COALESCE(p_company, 0) <> 0;
    WITH e AS (
        SELECT DISTINCT ON (role) role, ip1, ip2, ip3, ip4, port
        FROM tbServerInfo
        WHERE company_code IN (0, COALESCE(p_company, 0))
        ORDER BY role, (company_code = COALESCE(p_company, 0)) DESC
    )
    SELECT
        COALESCE(max(ip1) FILTER (WHERE role = 1), 0)::smallint,
        COALESCE(max(ip1) FILTER (WHERE role = 2), 0)::smallint,
        COALESCE(max(ip1) FILTER (WHERE role = 3), 0)::smallint,
        COALESCE(max(ip1) FILTER (WHERE role = 4), 0)::smallint,
        COALESCE(max(ip1) FILTER (WHERE role = 5), 0)::smallint,
        COALESCE(max(ip2) FILTER (WHERE role = 1), 0)::smallint,
        COALESCE(max(ip2) FILTER (WHERE role = 2), 0)::smallint,
        COALESCE(max(ip2) FILTER (WHERE role = 3), 0)::smallint,
        COALESCE(max(ip2) FILTER (WHERE role = 4), 0)::smallint,
        COALESCE(max(ip2) FILTER (WHERE role = 5), 0)::smallint,
        COALESCE(max(ip3) FILTER (WHERE role = 1), 0)::smallint,
        COALESCE(max(ip3) FILTER (WHERE role = 2), 0)::smallint,
        COALESCE(max(ip3) FILTER (WHERE role = 3), 0)::smallint,
        COALESCE(max(ip3) FILTER (WHERE role = 4), 0)::smallint,
        COALESCE(max(ip3) FILTER (WHERE role = 5), 0)::smallint,
        COALESCE(max(ip4) FILTER (WHERE role = 1), 0)::smallint,
        COALESCE(max(ip4) FILTER (WHERE role = 2), 0)::smallint,
        COALESCE(max(ip4) FILTER (WHERE role = 3), 0)::smallint,
        COALESCE(max(ip4) FILTER (WHERE role = 4), 0)::smallint,
        COALESCE(max(ip4) FILTER (WHERE role = 5), 0)::smallint,
        COALESCE(max(port) FILTER (WHERE role = 1), 0)::smallint,
        COALESCE(max(port) FILTER (WHERE role = 2), 0)::smallint,
        COALESCE(max(port) FILTER (WHERE role = 3), 0)::smallint,
        COALESCE(max(port) FILTER (WHERE role = 4), 0)::smallint,
        COALESCE(max(port) FILTER (WHERE role = 5), 0)::smallint
    FROM e
    HAVING count(*) > 0
$$;
GRANT EXECUTE ON FUNCTION ca_ServerInfo(integer) TO corvantis;
