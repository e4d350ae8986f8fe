-- The orders registered in [p_from, p_to] (texts "yyyy-mm-dd hh:mi", the
-- end minute included) of the chosen company (0: every company of the
-- session's head office), live and archived, each once: the 28 columns of
-- the report page. An order of a company that is not one of the caller's
-- own goes out as corv_order_mask leaves it (customer, contacts,
-- departments and remark blank unless the share shows them, no customer
-- charge). A date that does not read gives no rows.
CREATE OR REPLACE FUNCTION ca_GetOldOrder4(p_from text, p_to text, p_chosen integer, p_company integer)
RETURNS TABLE (dt_register timestamp, dt_receive timestamp, state smallint, share_kind integer,
               company_id integer, rider_id integer, customer_name varchar(39), customer_dept varchar(39),
               customer_person varchar(39), customer_phone varchar(19), start_place varchar(39),
               dest_place varchar(39), remark varchar(2047), receiver varchar(39), state_detail smallint,
               order_id integer, car_kind integer, pay_kind integer, start_person varchar(39),
               dest_person varchar(39), start_dept varchar(39), dest_dept varchar(39), consign_fare integer,
               customer_charge integer, basic_fare integer, add_fare integer, discount integer, total_fare integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_companies integer[] := corv_report_companies(p_chosen);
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
    SELECT o.dt_register::timestamp, COALESCE(o.dt_receive, o.dt_register)::timestamp, o.state,
           o.share_kind::integer, o.company_id, o.rider_id,
           CASE WHEN k.own THEN left(o.customer_name, 39) ELSE '' END::varchar(39),
           CASE WHEN k.own THEN left(o.customer_dept, 39) ELSE '' END::varchar(39),
           CASE WHEN k.own THEN left(o.customer_person, 39) ELSE '' END::varchar(39),
           CASE WHEN k.own THEN left(o.customer_phone, 19) ELSE '' END::varchar(19),
           left(o.start_place, 39)::varchar(39), left(o.dest_place, 39)::varchar(39),
           CASE WHEN k.shown THEN o.remark ELSE '' END::varchar(2047),
           left(o.receiver, 39)::varchar(39), o.state_detail, o.order_id, o.car_kind::integer,
           o.pay_kind::integer,
           CASE WHEN k.shown THEN left(o.start_person, 39) ELSE '' END::varchar(39),
           CASE WHEN k.shown THEN left(o.dest_person, 39) ELSE '' END::varchar(39),
           CASE WHEN k.shown THEN left(o.start_dept, 39) ELSE '' END::varchar(39),
           CASE WHEN k.shown THEN left(o.dest_dept, 39) ELSE '' END::varchar(39),
           o.consign_fare, CASE WHEN k.own THEN o.customer_charge ELSE 0 END, o.basic_fare, o.add_fare,
           o.discount, o.total_fare
      FROM past_orders o
      CROSS JOIN LATERAL (SELECT o.company_id = ANY (v_own) AS own,
                                 o.company_id = ANY (v_own) OR o.share_kind IN (3, 4) AS shown) k
     WHERE o.company_id = ANY (v_companies) AND o.dt_register >= v_from AND o.dt_register < v_to
     ORDER BY o.dt_register DESC, o.order_id DESC;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetOldOrder4(text, text, integer, integer) TO corvantis;
