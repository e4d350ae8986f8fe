-- The kind (p_kind 1) or unkind (p_kind 0) registrations made from p_from
-- to p_to (the end day counts whole; an end before the start gives no rows)
-- about the riders of company p_company (0: every company of the session's
-- head office), by any company, cancelled ones among them, newest first:
-- the registering operator's name, the reason of the registration or, once
-- cancelled, of its cancellation, the state (0 in use, -1 cancelled) and the
-- registering operator's id. p_login is the caller's company, refused when
-- it is one of another head office. Only an operator with the rider-admin
-- right reads it.
CREATE OR REPLACE FUNCTION ca_GetKindRider(p_company integer, p_login integer, p_from text, p_to text, p_kind integer)
RETURNS TABLE (mark_id integer, registered timestamp, rider_id integer, company_id integer, operator_name text,
               reason text, state integer, operator_id integer)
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
    RETURN QUERY
    SELECT k.mark_id, k.registered::timestamp, k.rider_id, k.company_id, left(COALESCE(op.name, ''), 39)::text,
           left(CASE WHEN k.state = -1 THEN k.cancel_reason ELSE k.memo END, 2047)::text, k.state, k.operator_id
      FROM rider_kind_marks k
      JOIN riders r ON r.rider_id = k.rider_id
      JOIN companies c ON c.company_id = r.company_id
      LEFT JOIN operators op ON op.user_id = k.operator_id
     WHERE k.kind = (p_kind <> 0) AND k.registered >= v_from AND k.registered < v_to
       AND c.parent_code = v_session.parent_code AND NOT r.deleted
       AND (p_company = 0 OR r.company_id = p_company)
     ORDER BY k.registered DESC, k.mark_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetKindRider(integer, integer, text, text, integer) TO corvantis;
