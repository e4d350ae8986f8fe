-- The deposit movements of a company's riders in [p_from, p_to), oldest
-- first (the client takes the balance before the period from the first
-- row), of the kinds whose filter is on (0 현금, 1 송금, 2 문자, 3 신용, 4 오더,
-- 5 콜비 이전, 6 일비, 7 기타). A search text keeps the movements whose
-- rider name or description holds it, or whose rider number it is.
CREATE OR REPLACE FUNCTION ca_ReportRiderCoin2(
    p_company integer, p_from text, p_to text,
    p_f0 integer, p_f1 integer, p_f2 integer, p_f3 integer, p_f4 integer, p_f5 integer, p_f6 integer,
    p_f7 integer, p_search text)
RETURNS TABLE (rider_id integer, rider_no integer, rider_name varchar(39), kind integer, amount integer,
               booked_at timestamp, description varchar(2047), balance integer, operator_name varchar(39),
               order_company varchar(39), origin varchar(39), destination varchar(39), order_day integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_company(p_company);
    v_from timestamp := corv_ledger_time(p_from);
    v_to timestamp := corv_ledger_time(p_to);
    v_on boolean[] := corv_ledger_filters(p_f0, p_f1, p_f2, p_f3, p_f4, p_f5, p_f6, p_f7);
    v_text text := lower(btrim(COALESCE(p_search, '')));
    v_no integer := CASE WHEN btrim(COALESCE(p_search, '')) ~ '^[0-9]{1,5}$' THEN btrim(p_search)::integer END;
BEGIN
    RETURN QUERY
    SELECT rd.rider_id, rd.rider_no::integer, rd.name::varchar(39), l.kind, l.amount, l.booked_at::timestamp,
           l.memo::varchar(2047), l.balance, l.operator_name::varchar(39),
           COALESCE(o.company_name, '')::varchar(39), COALESCE(o.start_name, '')::varchar(39),
           COALESCE(o.dest_name, '')::varchar(39), COALESCE(o.order_day, 0)
      FROM riders rd
      JOIN rider_coin_ledger l ON l.rider_id = rd.rider_id
      LEFT JOIN LATERAL (
            SELECT c.name AS company_name, x.start_name, x.dest_name,
                   to_char(x.dt_register, 'YYYYMMDD')::integer AS order_day
              FROM (SELECT t.company_id, t.start_name, t.dest_name, t.dt_register
                      FROM tbOrder t WHERE t.order_id = l.order_id
                    UNION ALL
                    SELECT a.company_id, a.start_name, a.dest_name, a.dt_register
                      FROM tbOrderOld a WHERE a.order_id = l.order_id) x
              LEFT JOIN companies c ON c.company_id = x.company_id
             LIMIT 1) o ON l.order_id <> 0
     WHERE rd.company_id = p_company AND l.booked_at >= v_from AND l.booked_at < v_to
       AND v_on[corv_ledger_filter_of(l.kind) + 1]
       AND (v_text = '' OR strpos(lower(rd.name), v_text) > 0 OR strpos(lower(l.memo), v_text) > 0
            OR rd.rider_no = v_no)
     ORDER BY l.booked_at, l.ledger_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportRiderCoin2(integer, text, text, integer, integer, integer, integer, integer,
    integer, integer, integer, text) TO corvantis;
