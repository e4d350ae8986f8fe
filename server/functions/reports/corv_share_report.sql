-- The orders of the report pages of shared orders: the live and archived
-- orders registered in [p_from, p_to), each once (an archived copy wins),
-- with what those pages show. One reading for both tables, so that the
-- placed and the carried lists pick their rows with the same rule.
CREATE OR REPLACE FUNCTION corv_share_report_orders(p_from timestamp, p_to timestamp)
RETURNS TABLE (order_id integer, company_id integer, rider_id integer, rider_company_id integer,
               state smallint, share_kind smallint, customer_name text, start_place text, dest_place text,
               dt_baecha timestamp, dt_pickup timestamp, dt_complete timestamp, pay_kind smallint,
               trip_kind smallint, car_kind smallint, total_fare integer, dt_register timestamp)
LANGUAGE sql STABLE AS $$
    SELECT o.order_id, o.company_id, o.rider_id, o.rider_company_id, o.state, o.share_kind,
           o.customer_name::text, o.start_place::text, o.dest_place::text, o.dt_baecha::timestamp,
           o.dt_pickup::timestamp, o.dt_complete::timestamp, o.pay_kind, o.trip_kind, o.car_kind, o.total_fare,
           o.dt_register::timestamp
      FROM past_orders o
     WHERE o.dt_register >= p_from AND o.dt_register < p_to AND o.share_kind <> 0
$$;

-- A time the report rows send when a state was not reached: the zero date.
CREATE OR REPLACE FUNCTION corv_report_time(p_at timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(p_at, timestamp '1899-12-30') $$;

-- The companies a report of the session's head office reads: all of them
-- (p_chosen 0) or the chosen one, which must be of that office.
CREATE OR REPLACE FUNCTION corv_report_companies(p_chosen integer) RETURNS integer[]
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r session_backends := corv_session();
BEGIN
    IF COALESCE(p_chosen, 0) <> 0 THEN
        -- assigned, not performed: a refusal's context then names no statement
        r := corv_check_own_company(p_chosen);
    END IF;
    RETURN corv_settlement_companies(r.parent_code, COALESCE(p_chosen, 0));
END $$;
