-- Orders a rider holds now (dispatched, running, picked up).
CREATE OR REPLACE FUNCTION corv_rider_current_orders(p_rider integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM tbOrder t WHERE t.rider_id = p_rider AND t.state BETWEEN 3 AND 5
$$;
