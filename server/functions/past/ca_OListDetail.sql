-- The change log of an order for the day history lookup: time, log id,
-- state after the change, rider id (twice: the one to load and the one
-- shown), operator and description, oldest first. p_day is the day the
-- caller shows (yyyymmdd); the log of every day is kept in one table, so it
-- does not narrow the rows. An order of another head office is refused.
CREATE OR REPLACE FUNCTION ca_OListDetail(p_order integer, p_day integer)
RETURNS TABLE (created timestamp, log_id integer, state integer, load_rider integer, rider_id integer,
               operator_name text, description text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT corv_check_company(x.company_id)
      FROM (SELECT o.company_id FROM past_orders o WHERE o.order_id = p_order) x;
    SELECT l.created::timestamp, l.log_id::integer, l.state, l.rider_id, l.rider_id,
           l.operator_name::text, l.description::text
      FROM tbOrderLog l
     WHERE l.order_id = p_order
       AND EXISTS (SELECT 1 FROM past_orders o WHERE o.order_id = p_order)
     ORDER BY l.log_id
$$;
GRANT EXECUTE ON FUNCTION ca_OListDetail(integer, integer) TO corvantis;
