-- The settlement reports of the customer section read a business client's
-- orders of a period, live and archived.
CREATE INDEX tbOrder_biz_day ON tbOrder (biz_id, dt_register) WHERE biz_id > 0;
CREATE INDEX tbOrderOld_biz_day ON tbOrderOld (biz_id, dt_register) WHERE biz_id > 0;

-- A row of the credit-account settlement report (ca_ReportCustomerGroupDtail6
-- and 7), in the order the client binds it.
CREATE TYPE corv_biz_settlement_row AS (
    order_id integer, dt_order timestamp, customer_name text, customer_dept text, customer_person text,
    pay_kind integer, amount integer, charge integer, start_place text, dest_place text,
    rider_name text, remark text, start_person text, start_phone text, dest_person text,
    dest_phone text, car_kind integer, start_name text, dest_name text, start_dept text,
    dest_dept text, round_trip integer, customer_id integer, time_band integer, rider_no integer,
    rider_company text, dt_receive timestamp, consign_fare integer, rider_terminal text,
    car_no text, biz_name text);
