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
SET plan_cache_mode = force_custom_plan SET jit = off SET work_mem = '64MB' SET max_parallel_workers_per_gather = 0 AS $$
BEGIN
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
    -- past_orders read table by table: most archived orders come from the
    -- covering index of their company and day alone (tbOrderOld_company_list),
    -- those with long places or remark, which it leaves out, from the heap.
    RETURN QUERY
    WITH src AS (
        SELECT a.dt_register, a.dt_receive, a.state, a.share_kind, a.company_id, a.rider_id, a.customer_name,
               a.customer_dept, a.customer_person, a.customer_phone, a.start_place, a.dest_place, a.remark,
               a.receiver, a.state_detail, a.order_id, a.car_kind, a.pay_kind, a.start_person, a.dest_person,
               a.start_dept, a.dest_dept, a.consign_fare, a.customer_charge, a.basic_fare, a.add_fare, a.discount,
               a.total_fare
          FROM tbOrderOld a
         WHERE a.company_id = ANY (v_companies) AND a.dt_register >= v_from AND a.dt_register < v_to
           AND octet_length(a.start_place) + octet_length(a.dest_place) + octet_length(a.remark) <= 800
        UNION ALL
        SELECT a.dt_register, a.dt_receive, a.state, a.share_kind, a.company_id, a.rider_id, a.customer_name,
               a.customer_dept, a.customer_person, a.customer_phone, a.start_place, a.dest_place, a.remark,
               a.receiver, a.state_detail, a.order_id, a.car_kind, a.pay_kind, a.start_person, a.dest_person,
               a.start_dept, a.dest_dept, a.consign_fare, a.customer_charge, a.basic_fare, a.add_fare, a.discount,
               a.total_fare
          FROM tbOrderOld a
         WHERE a.company_id = ANY (v_companies) AND a.dt_register >= v_from AND a.dt_register < v_to
           AND octet_length(a.start_place) + octet_length(a.dest_place) + octet_length(a.remark) > 800
        UNION ALL
        SELECT t.dt_register, t.dt_receive, t.state, t.share_kind, t.company_id, t.rider_id, t.customer_name,
               t.customer_dept, t.customer_person, t.customer_phone, t.start_place, t.dest_place, t.remark,
               t.receiver, t.state_detail, t.order_id, t.car_kind, t.pay_kind, t.start_person, t.dest_person,
               t.start_dept, t.dest_dept, t.consign_fare, t.customer_charge, t.basic_fare, t.add_fare, t.discount,
               t.total_fare
          FROM tbOrder t
         WHERE t.company_id = ANY (v_companies) AND t.dt_register >= v_from AND t.dt_register < v_to
           AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE x.order_id = t.order_id))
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
      FROM src o
      CROSS JOIN LATERAL (SELECT o.company_id = ANY (v_own) AS own,
                                 o.company_id = ANY (v_own) OR o.share_kind IN (3, 4) AS shown) k
     ORDER BY o.dt_register DESC, o.order_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetOldOrder4(text, text, integer, integer) TO corvantis;
