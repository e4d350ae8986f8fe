-- The changes written in [p_from, p_to] (texts "yyyy-mm-dd hh:mi", the end
-- minute included) to the shared orders (share kind not 0) that a company
-- of the session's head office placed or one of its riders carried: order,
-- the changing operator's company and name, what changed, the order's
-- customer (blank for a company that is not one of the caller's own) and
-- places, the time of the change and the order's registration. A date that
-- does not read gives no rows.
CREATE OR REPLACE FUNCTION ca_GetShareLog(p_from text, p_to text, p_company integer)
RETURNS TABLE (order_id integer, company_id integer, changer varchar(39), change_text varchar(2047),
               customer_name varchar(39), start_place varchar(39), dest_place varchar(39),
               changed_at timestamp, dt_register timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_office integer[] := corv_settlement_companies(r.parent_code, 0);
    v_own integer[] := corv_order_own_companies(p_company);
    v_from timestamp;
    v_to timestamp;
BEGIN
    BEGIN
        v_from := date_trunc('minute', p_from::timestamp);
        v_to := date_trunc('minute', p_to::timestamp) + interval '1 minute';
    EXCEPTION WHEN others THEN
        RETURN;
    END;
    RETURN QUERY
    SELECT l.order_id, COALESCE(op.company_id, 0), l.operator_name::varchar(39), l.description::varchar(2047),
           CASE WHEN o.company_id = ANY (v_own) THEN left(o.customer_name, 39) ELSE '' END::varchar(39),
           left(o.start_place, 39)::varchar(39), left(o.dest_place, 39)::varchar(39), l.created::timestamp,
           o.dt_register::timestamp
      FROM tbOrderLog l
      JOIN past_orders o ON o.order_id = l.order_id
      LEFT JOIN operators op ON op.user_id = l.operator_id
     WHERE l.created >= v_from AND l.created < v_to AND o.share_kind <> 0
       AND (o.company_id = ANY (v_office) OR o.rider_company_id = ANY (v_office))
     ORDER BY l.created DESC, l.log_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetShareLog(text, text, integer) TO corvantis;
