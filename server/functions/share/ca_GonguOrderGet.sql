-- The share status list of company p_company, the orders of the day
-- (registered or reserved from today on): p_which 1 the own companies'
-- orders that are shared or handed over, 2 other companies' orders that an
-- own company processes (its rider took it, or it was handed over to it),
-- 0 both. Orders of other companies go out masked. p_center and p_group
-- must be of the logged-in head office.
DROP FUNCTION IF EXISTS ca_GonguOrderGet(integer, integer, integer, integer);
CREATE FUNCTION ca_GonguOrderGet(p_which integer, p_company integer, p_center integer, p_group integer)
RETURNS SETOF order_row_share
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_own integer[] := corv_share_list_own(p_company, p_center, p_group);
    v_today timestamp := date_trunc('day', localtimestamp(0));
BEGIN
    RETURN QUERY
    SELECT r.*
      FROM tbOrder o
     CROSS JOIN LATERAL corv_order_mask(o, o.company_id = ANY (v_own)) m
     CROSS JOIN LATERAL corv_order_row_share(m) r
     WHERE (o.dt_register >= v_today OR o.dt_reserve >= v_today)
       AND CASE WHEN o.company_id = ANY (v_own) THEN p_which IN (0, 1) AND o.share_kind <> 0
                ELSE p_which IN (0, 2)
                     AND (o.rider_company_id = ANY (v_own)
                          OR (o.share_kind IN (3, 4) AND o.pass_company_id = ANY (v_own))) END
     ORDER BY o.order_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GonguOrderGet(integer, integer, integer, integer) TO corvantis;
