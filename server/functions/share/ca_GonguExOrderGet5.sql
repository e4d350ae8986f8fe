-- The shared orders of the day (registered or reserved from today on) for
-- the shared-dispatch list of company p_company: p_which 0 every one, 1 the
-- own companies' shared orders, 2 other companies' orders shared far enough
-- to reach p_company (corv_share_reaches); p_car a vehicle kind, -1 every
-- one. Orders of other companies go out masked. p_center and p_group must be
-- of the logged-in head office. Column 61 is the company of the client's
-- cut-off test.
DROP FUNCTION IF EXISTS ca_GonguExOrderGet5(integer, integer, integer, integer, integer);
CREATE FUNCTION ca_GonguExOrderGet5(p_which integer, p_company integer, p_center integer, p_group integer,
                                    p_car integer)
RETURNS SETOF order_row_share_ex
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_own integer[] := corv_share_list_own(p_company, p_center, p_group);
    v_today timestamp := date_trunc('day', localtimestamp(0));
BEGIN
    RETURN QUERY
    SELECT r.*, o.cutoff_company_id
      FROM tbOrder o
     CROSS JOIN LATERAL corv_order_mask(o, o.company_id = ANY (v_own)) m
     CROSS JOIN LATERAL corv_order_row_share(m) r
     WHERE o.share_kind <> 0
       AND (o.dt_register >= v_today OR o.dt_reserve >= v_today)
       AND (p_car < 0 OR o.car_kind = p_car)
       AND CASE WHEN o.company_id = ANY (v_own) THEN p_which IN (0, 1)
                ELSE p_which IN (0, 2) AND corv_share_reaches(o, p_company, v_own) END
     ORDER BY o.order_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GonguExOrderGet5(integer, integer, integer, integer, integer) TO corvantis;
