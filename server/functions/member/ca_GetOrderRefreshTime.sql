-- Seconds between the clients' automatic order refreshes (at least 1).
CREATE OR REPLACE FUNCTION ca_GetOrderRefreshTime()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT GREATEST(COALESCE((SELECT value FROM server_settings WHERE name = 'order_refresh_seconds'), 5), 1)
$$;
