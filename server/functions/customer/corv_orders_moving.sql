-- Whether an archived order's number lies among the live ones: an order is
-- being moved to the archive and may be in both tables for a moment.
CREATE OR REPLACE FUNCTION corv_orders_moving() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM tbOrderOld x
                    WHERE x.order_id BETWEEN (SELECT min(order_id) FROM tbOrder)
                                         AND (SELECT max(order_id) FROM tbOrder))
$$;
