-- Settlement per rider: for each rider of company p_company (0: every
-- company of the session's head office) who carried completed orders
-- registered from p_from to p_to, live and archived, the order counts and
-- the fifteen amounts. The end day counts whole (whatever time it names);
-- an end before the start gives no rows. An order of the head office is an
-- own-company order, any other an other-company one; payment kinds 0 and 1
-- are cash, the others credit; the amounts are the total fares, the
-- consignment ones the consignment fees. p_login is the caller's company,
-- refused when it is one of another head office. Only an operator with the
-- rider-admin right reads it.
CREATE OR REPLACE FUNCTION ca_ReportRidersAccurate4(p_login integer, p_from text, p_to text, p_company integer)
RETURNS TABLE (rider_id integer, rider_no integer, name text, own_count integer, other_count integer,
               total_count integer, own_cash integer, other_cash integer, cash_total integer,
               own_credit integer, other_credit integer, credit_total integer, own_total integer,
               other_total integer, grand_total integer, own_consign_cash integer, other_consign_cash integer,
               own_consign_credit integer, other_consign_credit integer, consign_total integer,
               overall_total integer, company_name text, has_left integer, resident_no text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_check_rider_admin();
    v_from timestamp;
    v_to timestamp;
BEGIN
    PERFORM corv_check_company(p_login);
    v_from := p_from::timestamp;
    v_to := date_trunc('day', p_to::timestamp) + interval '1 day';
    IF v_to <= v_from THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH rs AS (
        SELECT r.rider_id, r.rider_no, r.name, r.retired, r.resident_no, c.name AS company_name
          FROM riders r
          JOIN companies c ON c.company_id = r.company_id
         WHERE c.parent_code = v_session.parent_code AND NOT r.deleted
           AND (p_company = 0 OR r.company_id = p_company)),
    o AS (
        SELECT a.rider_id, a.company_id, a.pay_kind, a.total_fare, a.consign_fare
          FROM tbOrderOld a
         WHERE a.state = 6 AND a.dt_register >= v_from AND a.dt_register < v_to
           AND a.rider_id IN (SELECT rs.rider_id FROM rs)
        UNION ALL
        SELECT t.rider_id, t.company_id, t.pay_kind, t.total_fare, t.consign_fare
          FROM tbOrder t
         WHERE t.state = 6 AND t.dt_register >= v_from AND t.dt_register < v_to
           AND t.rider_id IN (SELECT rs.rider_id FROM rs)
           AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE x.order_id = t.order_id)),
    k AS (
        SELECT o.rider_id, o.total_fare::bigint AS fare, o.consign_fare::bigint AS consign,
               o.pay_kind <= 1 AS cash, oc.company_id IS NOT NULL AS own
          FROM o
          LEFT JOIN (SELECT c.company_id FROM companies c WHERE c.parent_code = v_session.parent_code) oc
            ON oc.company_id = o.company_id),
    s AS (
        SELECT k.rider_id,
               count(*) FILTER (WHERE own) AS own_n, count(*) FILTER (WHERE NOT own) AS other_n,
               COALESCE(sum(fare) FILTER (WHERE own AND cash), 0) AS own_cash,
               COALESCE(sum(fare) FILTER (WHERE NOT own AND cash), 0) AS other_cash,
               COALESCE(sum(fare) FILTER (WHERE own AND NOT cash), 0) AS own_credit,
               COALESCE(sum(fare) FILTER (WHERE NOT own AND NOT cash), 0) AS other_credit,
               COALESCE(sum(consign) FILTER (WHERE own AND cash), 0) AS own_consign_cash,
               COALESCE(sum(consign) FILTER (WHERE NOT own AND cash), 0) AS other_consign_cash,
               COALESCE(sum(consign) FILTER (WHERE own AND NOT cash), 0) AS own_consign_credit,
               COALESCE(sum(consign) FILTER (WHERE NOT own AND NOT cash), 0) AS other_consign_credit
          FROM k
         GROUP BY k.rider_id)
    SELECT rs.rider_id, rs.rider_no::integer, left(rs.name, 39)::text,
           s.own_n::integer, s.other_n::integer, (s.own_n + s.other_n)::integer,
           s.own_cash::integer, s.other_cash::integer, (s.own_cash + s.other_cash)::integer,
           s.own_credit::integer, s.other_credit::integer, (s.own_credit + s.other_credit)::integer,
           (s.own_cash + s.own_credit)::integer, (s.other_cash + s.other_credit)::integer,
           (s.own_cash + s.other_cash + s.own_credit + s.other_credit)::integer,
           s.own_consign_cash::integer, s.other_consign_cash::integer,
           s.own_consign_credit::integer, s.other_consign_credit::integer,
           (s.own_consign_cash + s.other_consign_cash + s.own_consign_credit + s.other_consign_credit)::integer,
           (s.own_cash + s.other_cash + s.own_credit + s.other_credit + s.own_consign_cash + s.other_consign_cash
            + s.own_consign_credit + s.other_consign_credit)::integer,
           left(rs.company_name, 39)::text, CASE WHEN rs.retired THEN 1 ELSE 0 END,
           left(rs.resident_no, 39)::text
      FROM s
      JOIN rs ON rs.rider_id = s.rider_id
     ORDER BY rs.company_name, rs.rider_no, rs.rider_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportRidersAccurate4(integer, text, text, integer) TO corvantis;
