-- What a department's customers were charged in the current limit period,
-- without the order p_exclude (cancelled orders do not count).
CREATE OR REPLACE FUNCTION corv_dept_limit_used(p_dept_id integer, p_exclude integer)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    d biz_departments%ROWTYPE;
    v_today date := current_date;
    v_start date;
    v_month date;
BEGIN
    SELECT * INTO d FROM biz_departments WHERE dept_id = p_dept_id;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF d.limit_mode = 1 THEN
        v_start := v_today - ((extract(dow FROM v_today)::integer - (d.reference_day - 1) + 7) % 7);
    ELSE
        v_month := date_trunc('month', v_today)::date;
        v_start := v_month + (least(d.reference_day,
                     extract(day FROM (v_month + interval '1 month' - interval '1 day'))::integer) - 1);
        IF v_start > v_today THEN
            v_month := (v_month - interval '1 month')::date;
            v_start := v_month + (least(d.reference_day,
                         extract(day FROM (v_month + interval '1 month' - interval '1 day'))::integer) - 1);
        END IF;
    END IF;
    RETURN COALESCE((SELECT sum(o.customer_charge)
                       FROM tbOrder o JOIN customers c ON c.customer_id = o.customer_id
                      WHERE c.dept_id = p_dept_id AND o.state <> 7
                        AND o.dt_register >= v_start AND o.order_id <> p_exclude), 0)::integer;
END $$;
