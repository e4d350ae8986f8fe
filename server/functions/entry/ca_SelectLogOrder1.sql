-- The change log of one order, oldest first. An order that is neither in the
-- day's table nor in the archive, or that is another head office's, has no
-- rows. The past flag names where the order is; the log is the same table.
CREATE OR REPLACE FUNCTION ca_SelectLogOrder1(p_order integer, p_past integer)
RETURNS TABLE (created timestamp, log_id integer, state integer, rider_id integer, rider_shown integer,
               operator_name text, description text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
BEGIN
    SELECT x.company_id INTO v_company
      FROM (SELECT t.company_id, 0 AS k FROM tbOrder t WHERE t.order_id = p_order
            UNION ALL SELECT a.company_id, 1 FROM tbOrderOld a WHERE a.order_id = p_order) x
     ORDER BY CASE WHEN p_past <> 0 THEN -x.k ELSE x.k END
     LIMIT 1;
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM companies c WHERE c.company_id = v_company
                      AND c.parent_code = v_session.parent_code) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT l.created::timestamp, l.log_id::integer, l.state, l.rider_id, l.rider_id,
           left(l.operator_name, 79)::text, left(l.description, 79)::text
      FROM tbOrderLog l
     WHERE l.order_id = p_order
     ORDER BY l.log_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SelectLogOrder1(integer, integer) TO corvantis;
