-- The short orders of the day that company p_company may see
-- (corv_order_visible): all of them, or those rider p_where_rider holds
-- (states 3-6); masked unless of p_mask_own. The dispatch time comes last:
-- the riders' order lists show it under "배차".
DROP FUNCTION IF EXISTS corv_simple_order_rows(integer[], integer);
DROP FUNCTION IF EXISTS corv_simple_order_rows(integer, integer[], integer);
CREATE FUNCTION corv_simple_order_rows(p_company integer, p_mask_own integer[], p_where_rider integer)
RETURNS TABLE (
    order_id integer, company_id integer, customer_id integer, rider_id integer,
    start_place text, start_phone text, start_guide text,
    dest_place text, dest_phone text, dest_guide text,
    total_fare integer, dt_register timestamp, dt_run timestamp, dt_complete timestamp, dt_pickup timestamp,
    state integer, customer_name text, commission_amount integer,
    start_x integer, start_y integer, dest_x integer, dest_y integer, cutoff_company_id integer,
    dt_baecha timestamp)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
    v_sees integer[] := corv_order_own_companies(p_company);
BEGIN
    RETURN QUERY
    SELECT m.order_id, m.company_id, m.customer_id, m.rider_id,
           left(m.start_place, 511), left(m.start_phone, 19), left(m.start_guide, 2047),
           left(m.dest_place, 511), left(m.dest_phone, 19), left(m.dest_guide, 2047),
           m.total_fare,
           COALESCE(m.dt_register, '1900-01-01')::timestamp, COALESCE(m.dt_run, '1900-01-01')::timestamp,
           COALESCE(m.dt_complete, '1900-01-01')::timestamp, COALESCE(m.dt_pickup, '1900-01-01')::timestamp,
           m.state::integer, left(m.customer_name, 39), m.commission_amount,
           m.start_x, m.start_y, m.dest_x, m.dest_y, m.cutoff_company_id,
           COALESCE(m.dt_baecha, '1900-01-01')::timestamp
      FROM tbOrder o
     CROSS JOIN LATERAL corv_order_mask(o, o.company_id = ANY (p_mask_own)) m
     WHERE (o.dt_register >= date_trunc('day', localtimestamp(0))
            OR o.dt_reserve >= date_trunc('day', localtimestamp(0)))
       AND corv_order_visible(o, p_company, v_sees)
       AND (p_where_rider IS NULL OR (o.rider_id = p_where_rider AND o.state BETWEEN 3 AND 6))
     ORDER BY o.order_id;
END $$;
