-- The orders of a head office's companies registered in [p_from, p_to),
-- live and archived, each order once (an archived copy wins): the base of
-- the report functions, which aggregate over it and send result rows only.
-- SQL functions, so that the planner inlines them into the caller and uses
-- the company and day indexes of both tables.
CREATE OR REPLACE FUNCTION corv_office_orders(p_parent integer, p_from timestamp, p_to timestamp)
RETURNS TABLE (order_id integer, company_id integer, rider_id integer, rider_company_id integer,
               customer_id integer, state smallint, state_detail smallint, pay_kind smallint, car_kind smallint,
               share_kind smallint, dt_register timestamp, basic_fare integer, add_fare integer,
               discount integer, consign_fare integer, total_fare integer, customer_charge integer,
               commission_amount integer, archived boolean)
LANGUAGE sql STABLE AS $$
    SELECT a.order_id, a.company_id, a.rider_id, a.rider_company_id, a.customer_id, a.state, a.state_detail,
           a.pay_kind, a.car_kind, a.share_kind, a.dt_register, a.basic_fare, a.add_fare, a.discount,
           a.consign_fare, a.total_fare, a.customer_charge, a.commission_amount, true
      FROM tbOrderOld a
     WHERE a.company_id IN (SELECT c.company_id FROM companies c WHERE c.parent_code = p_parent)
       AND a.dt_register >= p_from AND a.dt_register < p_to
    UNION ALL
    SELECT t.order_id, t.company_id, t.rider_id, t.rider_company_id, t.customer_id, t.state, t.state_detail,
           t.pay_kind, t.car_kind, t.share_kind, t.dt_register, t.basic_fare, t.add_fare, t.discount,
           t.consign_fare, t.total_fare, t.customer_charge, t.commission_amount, false
      FROM tbOrder t
     WHERE t.company_id IN (SELECT c.company_id FROM companies c WHERE c.parent_code = p_parent)
       AND t.dt_register >= p_from AND t.dt_register < p_to
       AND NOT EXISTS (SELECT 1 FROM tbOrderOld o WHERE o.order_id = t.order_id)
$$;

-- The same for the head office of the connection's session; refused on a
-- connection that is not bound.
CREATE OR REPLACE FUNCTION corv_report_orders(p_from timestamp, p_to timestamp)
RETURNS TABLE (order_id integer, company_id integer, rider_id integer, rider_company_id integer,
               customer_id integer, state smallint, state_detail smallint, pay_kind smallint, car_kind smallint,
               share_kind smallint, dt_register timestamp, basic_fare integer, add_fare integer,
               discount integer, consign_fare integer, total_fare integer, customer_charge integer,
               commission_amount integer, archived boolean)
LANGUAGE sql STABLE AS $$
    SELECT * FROM corv_office_orders(corv_session_parent(), p_from, p_to)
$$;
