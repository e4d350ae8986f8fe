-- The calls under way (배차, 진행, 픽업) of a company and, when the group is
-- not 0, of every company of that company group, in the order received.
-- Columns: the order's company, start, destination (the dong, else the
-- place, 39 characters at most), four texts of the call (rider number,
-- rider name, state name, via route; each may be empty) and the dispatch
-- time.
CREATE OR REPLACE FUNCTION ca_GetAllCallLocate3(p_group integer, p_company integer)
RETURNS TABLE (company_id integer, start_text text, dest_text text, text1 text, text2 text, text3 text,
               text4 text, dispatched timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
BEGIN
    IF p_group <> 0 THEN
        PERFORM corv_check_group(p_group);
    END IF;
    RETURN QUERY
    SELECT o.company_id,
           left(COALESCE(NULLIF(o.start_dong, ''), o.start_place), 39)::text,
           left(COALESCE(NULLIF(o.dest_dong, ''), o.dest_place), 39)::text,
           CASE WHEN o.rider_no > 0 THEN o.rider_no::text
                WHEN r.rider_no > 0 THEN r.rider_no::text ELSE '' END,
           left(COALESCE(NULLIF(r.name, ''), o.out_rider_name), 39)::text,
           CASE o.state WHEN 3 THEN '배차' WHEN 4 THEN '진행' ELSE '픽업' END,
           left(o.via_route, 39)::text,
           COALESCE(o.dt_baecha, o.dt_register)::timestamp
      FROM tbOrder o
      LEFT JOIN riders r ON r.rider_id = o.rider_id
     WHERE o.state IN (3, 4, 5)
       AND (o.company_id = p_company
            OR (p_group <> 0 AND o.company_id IN (SELECT c.company_id FROM companies c WHERE c.group_code = p_group)))
     ORDER BY COALESCE(o.dt_receive, o.dt_register), o.order_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetAllCallLocate3(integer, integer) TO corvantis;
