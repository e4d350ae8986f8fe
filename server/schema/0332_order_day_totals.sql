-- The archive's figures by company, rider's company, day, state, payment
-- kind and share kind: what the settlements sum, kept by the archive's own
-- triggers, so that a month of a head office is read from a few thousand
-- rows instead of every archived order.
CREATE TABLE order_day_totals (
    company_id integer NOT NULL,
    day date NOT NULL,
    rider_company_id integer NOT NULL,
    state smallint NOT NULL,
    pay_kind smallint NOT NULL,
    share_kind smallint NOT NULL,
    calls bigint NOT NULL,
    total_fare bigint NOT NULL,
    commission_amount bigint NOT NULL,
    PRIMARY KEY (company_id, day, rider_company_id, state, pay_kind, share_kind)
);
CREATE INDEX order_day_totals_rider_company ON order_day_totals (rider_company_id, day) WHERE rider_company_id <> 0;

-- Adds the archive rows of new_rows and takes away those of old_rows (the
-- transition tables the statement's trigger has), one upsert per group in
-- key order, so that two archiving statements never wait on each other in
-- a circle.
CREATE FUNCTION corv_order_day_totals_apply() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO order_day_totals AS t
        SELECT n.company_id, n.dt_register::date, n.rider_company_id, n.state, n.pay_kind, n.share_kind,
               count(*), sum(n.total_fare), sum(n.commission_amount)
          FROM new_rows n
         GROUP BY 1, 2, 3, 4, 5, 6
         ORDER BY 1, 2, 3, 4, 5, 6
        ON CONFLICT (company_id, day, rider_company_id, state, pay_kind, share_kind) DO UPDATE
           SET calls = t.calls + excluded.calls, total_fare = t.total_fare + excluded.total_fare,
               commission_amount = t.commission_amount + excluded.commission_amount;
    ELSIF TG_OP = 'DELETE' THEN
        INSERT INTO order_day_totals AS t
        SELECT o.company_id, o.dt_register::date, o.rider_company_id, o.state, o.pay_kind, o.share_kind,
               -count(*), -sum(o.total_fare), -sum(o.commission_amount)
          FROM old_rows o
         GROUP BY 1, 2, 3, 4, 5, 6
         ORDER BY 1, 2, 3, 4, 5, 6
        ON CONFLICT (company_id, day, rider_company_id, state, pay_kind, share_kind) DO UPDATE
           SET calls = t.calls + excluded.calls, total_fare = t.total_fare + excluded.total_fare,
               commission_amount = t.commission_amount + excluded.commission_amount;
    ELSE
        -- Only the groups whose figures the update moved.
        INSERT INTO order_day_totals AS t
        SELECT d.company_id, d.day, d.rider_company_id, d.state, d.pay_kind, d.share_kind,
               sum(d.calls), sum(d.total_fare), sum(d.commission_amount)
          FROM (SELECT n.company_id, n.dt_register::date AS day, n.rider_company_id, n.state, n.pay_kind,
                       n.share_kind, 1 AS calls, n.total_fare::bigint AS total_fare,
                       n.commission_amount::bigint AS commission_amount
                  FROM new_rows n
                UNION ALL
                SELECT o.company_id, o.dt_register::date, o.rider_company_id, o.state, o.pay_kind, o.share_kind,
                       -1, -o.total_fare::bigint, -o.commission_amount::bigint
                  FROM old_rows o) d
         GROUP BY 1, 2, 3, 4, 5, 6
        HAVING sum(d.calls) <> 0 OR sum(d.total_fare) <> 0 OR sum(d.commission_amount) <> 0
         ORDER BY 1, 2, 3, 4, 5, 6
        ON CONFLICT (company_id, day, rider_company_id, state, pay_kind, share_kind) DO UPDATE
           SET calls = t.calls + excluded.calls, total_fare = t.total_fare + excluded.total_fare,
               commission_amount = t.commission_amount + excluded.commission_amount;
    END IF;
    RETURN NULL;
END $$;

CREATE FUNCTION corv_order_day_totals_clear() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    TRUNCATE order_day_totals;
    RETURN NULL;
END $$;

CREATE TRIGGER tbOrderOld_day_totals_insert AFTER INSERT ON tbOrderOld
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION corv_order_day_totals_apply();
CREATE TRIGGER tbOrderOld_day_totals_update AFTER UPDATE ON tbOrderOld
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION corv_order_day_totals_apply();
CREATE TRIGGER tbOrderOld_day_totals_delete AFTER DELETE ON tbOrderOld
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION corv_order_day_totals_apply();
CREATE TRIGGER tbOrderOld_day_totals_truncate AFTER TRUNCATE ON tbOrderOld
    FOR EACH STATEMENT EXECUTE FUNCTION corv_order_day_totals_clear();

INSERT INTO order_day_totals
SELECT a.company_id, a.dt_register::date, a.rider_company_id, a.state, a.pay_kind, a.share_kind,
       count(*), sum(a.total_fare), sum(a.commission_amount)
  FROM tbOrderOld a
 GROUP BY 1, 2, 3, 4, 5, 6;

-- The settlements no longer read the archive's orders one by one.
DROP INDEX IF EXISTS tbOrderOld_settlement;
DROP INDEX IF EXISTS tbOrderOld_rider_company_day;
DROP FUNCTION IF EXISTS corv_settlement_orders(integer[], timestamp, timestamp);
DROP FUNCTION IF EXISTS corv_carried_orders(integer[], timestamp, timestamp);
