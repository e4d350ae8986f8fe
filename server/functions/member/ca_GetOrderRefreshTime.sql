-- Seconds between the clients' automatic order refreshes (at least 1).
CREATE OR REPLACE FUNCTION ca_GetOrderRefreshTime()
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT GREATEST(COALESCE((SELECT value FROM server_settings WHERE name = 'order_refresh_seconds'), 5), 1)
$$;
GRANT EXECUTE ON FUNCTION ca_GetOrderRefreshTime() TO corvantis;
