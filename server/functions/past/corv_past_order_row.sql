-- A past order as it may leave the server: an order of a company that is
-- not one of the caller's own goes out with the fields corv_order_mask
-- blanks (customer, contacts, directions, remark, customer charge). Times of
-- states not reached are the zero date. Column 62 is the company the client
-- keeps the row whole for: the order's company unless the order names
-- another. Called once per row (in FROM): plpgsql keeps its plan, where an
-- SQL function taking a view's row would be planned again for every column
-- of every row.
CREATE OR REPLACE FUNCTION corv_past_order_row(o past_orders, p_own boolean)
RETURNS past_order_row
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN ROW(
        o.order_id, o.company_id, o.receiver::text, o.customer_id, o.rider_id,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.start_name::text ELSE '' END,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.start_dept::text ELSE '' END,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.start_person::text ELSE '' END,
        o.start_place::text, o.start_phone::text,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.start_guide::text ELSE '' END,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.dest_name::text ELSE '' END,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.dest_dept::text ELSE '' END,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.dest_person::text ELSE '' END,
        o.dest_place::text, o.dest_phone::text,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.dest_guide::text ELSE '' END,
        o.customer_memo::text,
        CASE WHEN p_own OR o.share_kind IN (3, 4) THEN o.remark::text ELSE '' END,
        o.reserve_release_min, o.reserve_to_wait, o.pay_kind, o.car_kind, o.truck_ton, o.trip_kind, o.express,
        o.share_kind, o.basic_fare, o.add_fare, o.discount, o.consign_fare, o.total_fare,
        CASE WHEN p_own THEN o.customer_charge ELSE 0 END,
        o.dt_register::timestamp, COALESCE(o.dt_reserve, '1899-12-30'), COALESCE(o.dt_receive, '1899-12-30'),
        COALESCE(o.dt_baecha, '1899-12-30'), COALESCE(o.dt_run, '1899-12-30'),
        COALESCE(o.dt_complete, '1899-12-30'), COALESCE(o.dt_pickup, '1899-12-30'),
        o.state, o.state_detail,
        CASE WHEN p_own THEN o.customer_phone::text ELSE '' END,
        CASE WHEN p_own THEN o.customer_name::text ELSE '' END,
        o.ref45::text,
        CASE WHEN p_own THEN o.customer_dept::text ELSE '' END,
        CASE WHEN p_own THEN o.customer_person::text ELSE '' END,
        o.via_route::text, o.commission_amount, o.start_x, o.start_y, o.dest_x, o.dest_y, o.ref54,
        o.transfer_kind, o.surcharge_kind, o.start_no1, o.start_no2, o.dest_no1, o.dest_no2, o.customer_bill,
        COALESCE(NULLIF(o.cutoff_company_id, 0), o.company_id), o.biz_id, o.intake_kind, 0, 0, o.via_detail::text, o.distance, o.credit_kind, o.fetch_back,
        o.other_region, o.no_commission, o.start_phone2::text, o.dest_phone2::text, o.rider_company_id,
        o.partner_share, o.out_rider_name::text, o.out_rider_phone::text, o.out_car_no::text, o.truck_body,
        o.truck_weight, o.truck_volume, o.load_method, o.unload_method, o.load_when, o.unload_when, o.load_day,
        o.unload_day, o.load_time1, o.unload_time1, o.load_time2, o.unload_time2, o.load_kind, o.load_time3,
        o.unload_time3)::past_order_row;
END $$;
