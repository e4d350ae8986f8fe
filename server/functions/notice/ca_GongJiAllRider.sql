-- The riders of every company of a company group of the session's head
-- office, for a notice: rider key, number, connected (1), name, company name.
CREATE OR REPLACE FUNCTION ca_GongJiAllRider(p_group integer)
RETURNS TABLE (rider_id integer, rider_no integer, connected integer, rider_name varchar(39), company_name varchar(39))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_group(p_group);
BEGIN
    RETURN QUERY
    SELECT r.rider_id, r.rider_no::integer, CASE WHEN COALESCE(s.connected, false) THEN 1 ELSE 0 END,
           left(r.name, 39)::varchar(39), left(COALESCE(c.name, ''), 39)::varchar(39)
      FROM riders r
      JOIN companies c ON c.company_id = r.company_id
      LEFT JOIN rider_status s ON s.rider_id = r.rider_id
     WHERE c.group_code = p_group AND c.parent_code = v_session.parent_code
       AND NOT r.retired AND NOT r.deleted
     ORDER BY c.name, r.rider_no;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GongJiAllRider(integer) TO corvantis;
