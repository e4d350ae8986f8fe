-- The orders that one salesman's customers placed on the days p_from to
-- p_to (yyyymmdd, both included), live and archived, each order once (an
-- archived copy wins), newest first: the 28 columns of the past-order
-- list. The customers are those of the session's head office that name the
-- salesman; every order leaves through corv_order_mask for the operator's
-- company. An unknown salesman or a date that does not read gives no rows;
-- a salesman of another head office is refused.
CREATE OR REPLACE FUNCTION ca_FindBusinessOrder(p_from integer, p_to integer, p_salesman integer)
RETURNS TABLE (dt_register timestamp, dt_receive timestamp, state smallint, share_kind integer,
               company_id integer, rider_id integer, customer_name varchar(39), customer_dept varchar(39),
               customer_person varchar(39), customer_phone varchar(19), start_place varchar(39),
               dest_place varchar(39), remark varchar(2047), receiver varchar(39), state_detail smallint,
               order_id integer, car_kind integer, pay_kind integer, start_person varchar(39),
               dest_person varchar(39), start_dept varchar(39), dest_dept varchar(39), consign_fare integer,
               customer_charge integer, basic_fare integer, add_fare integer, discount integer, total_fare integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
DECLARE
    r session_backends := corv_session();
    v_own integer[];
    v_from timestamp;
    v_to timestamp;
BEGIN
    IF corv_salesman_own(p_salesman) IS NULL THEN
        RETURN;
    END IF;
    BEGIN
        v_from := corv_yyyymmdd_day(p_from);
        v_to := corv_yyyymmdd_day(p_to) + interval '1 day';
    EXCEPTION WHEN others THEN
        RETURN;
    END;
    v_own := corv_order_own_companies(r.company_id);
    -- An own company's order is what corv_order_mask leaves as it is: only
    -- the others are passed through it (a call for every row would cost
    -- more than the rest of the read). A masked field is never NULL, so
    -- the masked row's value comes first.
    RETURN QUERY
    WITH cu AS (
        SELECT c.customer_id
          FROM customers c JOIN companies co ON co.company_id = c.company_id
         WHERE c.salesman_id = p_salesman AND co.parent_code = r.parent_code),
    src AS (
        SELECT a.*
          FROM cu JOIN tbOrderOld a ON a.customer_id = cu.customer_id
         WHERE a.dt_register >= v_from AND a.dt_register < v_to
        UNION ALL
        SELECT t.*
          FROM cu JOIN tbOrder t ON t.customer_id = cu.customer_id
         WHERE t.dt_register >= v_from AND t.dt_register < v_to
           AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE x.order_id = t.order_id))
    SELECT COALESCE((x.m).dt_register, o.dt_register)::timestamp,
           COALESCE((x.m).dt_receive, o.dt_receive, (x.m).dt_register, o.dt_register)::timestamp,
           COALESCE((x.m).state, o.state), COALESCE((x.m).share_kind, o.share_kind)::integer, COALESCE((x.m).company_id, o.company_id), COALESCE((x.m).rider_id, o.rider_id),
           left(COALESCE((x.m).customer_name, o.customer_name), 39)::varchar(39), left(COALESCE((x.m).customer_dept, o.customer_dept), 39)::varchar(39),
           left(COALESCE((x.m).customer_person, o.customer_person), 39)::varchar(39), left(COALESCE((x.m).customer_phone, o.customer_phone), 19)::varchar(19),
           left(COALESCE((x.m).start_place, o.start_place), 39)::varchar(39), left(COALESCE((x.m).dest_place, o.dest_place), 39)::varchar(39),
           left(COALESCE((x.m).remark, o.remark), 2047)::varchar(2047), left(COALESCE((x.m).receiver, o.receiver), 39)::varchar(39),
           COALESCE((x.m).state_detail, o.state_detail), o.order_id, COALESCE((x.m).car_kind, o.car_kind)::integer, COALESCE((x.m).pay_kind, o.pay_kind)::integer,
           left(COALESCE((x.m).start_person, o.start_person), 39)::varchar(39), left(COALESCE((x.m).dest_person, o.dest_person), 39)::varchar(39),
           left(COALESCE((x.m).start_dept, o.start_dept), 39)::varchar(39), left(COALESCE((x.m).dest_dept, o.dest_dept), 39)::varchar(39),
           COALESCE((x.m).consign_fare, o.consign_fare), COALESCE((x.m).customer_charge, o.customer_charge), COALESCE((x.m).basic_fare, o.basic_fare), COALESCE((x.m).add_fare, o.add_fare),
           COALESCE((x.m).discount, o.discount), COALESCE((x.m).total_fare, o.total_fare)
      FROM src o
      LEFT JOIN LATERAL (SELECT corv_order_mask(jsonb_populate_record(NULL::tbOrder, to_jsonb(o)), false) AS m
                          WHERE (o.company_id = ANY (v_own)) IS NOT TRUE OFFSET 0) x ON true
     ORDER BY o.dt_register DESC, o.order_id DESC;
END $$;
GRANT EXECUTE ON FUNCTION ca_FindBusinessOrder(integer, integer, integer) TO corvantis;
