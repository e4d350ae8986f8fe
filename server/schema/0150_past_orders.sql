-- Past orders: finished orders of earlier days live in tbOrderOld
-- (corv_archive_orders moves them); the searches read the archive and the
-- day's table together through past_orders. Columns are named, so a column
-- added to tbOrder later does not shift the view.
CREATE VIEW past_orders AS
    SELECT a.order_id, a.company_id, a.receiver, a.customer_id, a.rider_id, a.start_name, a.start_dept,
           a.start_person, a.start_place, a.start_phone, a.start_guide, a.dest_name, a.dest_dept, a.dest_person,
           a.dest_place, a.dest_phone, a.dest_guide, a.customer_memo, a.remark, a.reserve_release_min,
           a.reserve_to_wait, a.pay_kind, a.car_kind, a.truck_ton, a.trip_kind, a.express, a.share_kind,
           a.basic_fare, a.add_fare, a.discount, a.consign_fare, a.total_fare, a.customer_charge, a.dt_register,
           a.dt_reserve, a.dt_receive, a.dt_baecha, a.dt_run, a.dt_complete, a.dt_pickup, a.state, a.state_detail,
           a.customer_phone, a.customer_name, a.ref45, a.customer_dept, a.customer_person, a.via_route,
           a.commission_amount, a.start_x, a.start_y, a.dest_x, a.dest_y, a.ref54, a.transfer_kind,
           a.surcharge_kind, a.start_no1, a.start_no2, a.dest_no1, a.dest_no2, a.customer_bill, a.ref62, a.biz_id,
           a.intake_kind, a.fetch_back, a.other_region, a.credit_kind, a.no_commission, a.start_phone2,
           a.dest_phone2, a.rider_no, a.via_detail, a.distance, a.rider_company_id, a.out_rider_name,
           a.out_rider_phone, a.out_car_no, a.pass_company_id, a.partner_share, a.truck_body, a.truck_weight,
           a.truck_volume, a.load_method, a.unload_method, a.load_when, a.unload_when, a.load_day, a.unload_day,
           a.load_time1, a.unload_time1, a.load_time2, a.unload_time2, a.load_kind, a.load_time3, a.unload_time3
      FROM tbOrderOld a
    UNION ALL
    SELECT t.order_id, t.company_id, t.receiver, t.customer_id, t.rider_id, t.start_name, t.start_dept,
           t.start_person, t.start_place, t.start_phone, t.start_guide, t.dest_name, t.dest_dept, t.dest_person,
           t.dest_place, t.dest_phone, t.dest_guide, t.customer_memo, t.remark, t.reserve_release_min,
           t.reserve_to_wait, t.pay_kind, t.car_kind, t.truck_ton, t.trip_kind, t.express, t.share_kind,
           t.basic_fare, t.add_fare, t.discount, t.consign_fare, t.total_fare, t.customer_charge, t.dt_register,
           t.dt_reserve, t.dt_receive, t.dt_baecha, t.dt_run, t.dt_complete, t.dt_pickup, t.state, t.state_detail,
           t.customer_phone, t.customer_name, t.ref45, t.customer_dept, t.customer_person, t.via_route,
           t.commission_amount, t.start_x, t.start_y, t.dest_x, t.dest_y, t.ref54, t.transfer_kind,
           t.surcharge_kind, t.start_no1, t.start_no2, t.dest_no1, t.dest_no2, t.customer_bill, t.ref62, t.biz_id,
           t.intake_kind, t.fetch_back, t.other_region, t.credit_kind, t.no_commission, t.start_phone2,
           t.dest_phone2, t.rider_no, t.via_detail, t.distance, t.rider_company_id, t.out_rider_name,
           t.out_rider_phone, t.out_car_no, t.pass_company_id, t.partner_share, t.truck_body, t.truck_weight,
           t.truck_volume, t.load_method, t.unload_method, t.load_when, t.unload_when, t.load_day, t.unload_day,
           t.load_time1, t.unload_time1, t.load_time2, t.unload_time2, t.load_kind, t.load_time3, t.unload_time3
      FROM tbOrder t
     WHERE NOT EXISTS (SELECT 1 FROM tbOrderOld a WHERE a.order_id = t.order_id);

-- Phone numbers are stored as typed; searches compare their digits.
CREATE FUNCTION corv_phone_digits(p_phone text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT regexp_replace(p_phone, '[^0-9]', '', 'g') $$;

-- The searches by customer phone, rider, company and customer within a range
-- of registration days.
CREATE INDEX tbOrderOld_phone ON tbOrderOld (corv_phone_digits(customer_phone), dt_register);
CREATE INDEX tbOrderOld_rider_no ON tbOrderOld (rider_no, dt_register);
CREATE INDEX tbOrderOld_rider ON tbOrderOld (rider_id, dt_register);
CREATE INDEX tbOrderOld_company ON tbOrderOld (company_id, dt_register);
CREATE INDEX tbOrderOld_customer ON tbOrderOld (customer_id, dt_register);
CREATE INDEX tbOrder_phone_digits ON tbOrder (corv_phone_digits(customer_phone));

-- One row of the past-order searches, in the order the client binds it.
CREATE TYPE past_order_row AS (
    order_id integer, company_id integer, receiver text, customer_id integer, rider_id integer,
    start_name text, start_dept text, start_person text, start_place text, start_phone text, start_guide text,
    dest_name text, dest_dept text, dest_person text, dest_place text, dest_phone text, dest_guide text,
    customer_memo text, remark text, reserve_release_min integer, reserve_to_wait smallint, pay_kind smallint,
    car_kind smallint, truck_ton smallint, trip_kind smallint, express smallint, share_kind smallint,
    basic_fare integer, add_fare integer, discount integer, consign_fare integer, total_fare integer,
    customer_charge integer, dt_register timestamp, dt_reserve timestamp, dt_receive timestamp,
    dt_baecha timestamp, dt_run timestamp, dt_complete timestamp, dt_pickup timestamp,
    state smallint, state_detail smallint, customer_phone text, customer_name text, ref45 text,
    customer_dept text, customer_person text, via_route text, commission_amount integer,
    start_x integer, start_y integer, dest_x integer, dest_y integer, ref54 integer, transfer_kind integer,
    surcharge_kind integer, start_no1 integer, start_no2 integer, dest_no1 integer, dest_no2 integer,
    customer_bill boolean, ref62 integer, biz_id integer, intake_kind integer, unused65 integer,
    unused66 integer, via_detail text, distance integer, credit_kind integer, fetch_back boolean,
    other_region boolean, no_commission boolean, start_phone2 text, dest_phone2 text, rider_company_id integer,
    partner_share integer, out_rider_name text, out_rider_phone text, out_car_no text, truck_body integer,
    truck_weight integer, truck_volume integer, load_method integer, unload_method integer, load_when integer,
    unload_when integer, load_day integer, unload_day integer, load_time1 integer, unload_time1 integer,
    load_time2 integer, unload_time2 integer, load_kind integer, load_time3 integer, unload_time3 integer
);
