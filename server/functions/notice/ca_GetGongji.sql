-- The notices a company of the session's head office sent between two
-- times: id, kind, importance, recipients, sent, expiry, sender, text.
CREATE OR REPLACE FUNCTION ca_GetGongji(p_company integer, p_from text, p_to text)
RETURNS TABLE (notice_id integer, kind integer, importance integer, recipients integer, sent_at timestamp(0),
               expires_at timestamp(0), sender varchar(39), body varchar(511))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    RETURN QUERY
    SELECT n.notice_id, n.kind, n.importance,
           (SELECT count(*)::integer FROM rider_notice_recipients r WHERE r.notice_id = n.notice_id),
           n.sent_at, n.expires_at, n.sender, n.body
      FROM rider_notices n
     WHERE n.company_id = p_company
       AND n.sent_at BETWEEN p_from::timestamp AND p_to::timestamp + interval '59 seconds'
     ORDER BY n.notice_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetGongji(integer, text, text) TO corvantis;

-- The riders whose terminals received a notice of the session's company:
-- number, name, read, when received.
CREATE OR REPLACE FUNCTION ca_GetGongjiDetail(p_notice integer)
RETURNS TABLE (rider_no integer, rider_name varchar(39), read integer, received_at timestamp(0))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    PERFORM corv_check_rider_notice(p_notice, v_session.company_id);
    RETURN QUERY
    SELECT r.rider_no::integer, left(r.name, 39)::varchar(39), CASE WHEN x.read THEN 1 ELSE 0 END, x.received_at
      FROM rider_notice_receipts x JOIN riders r ON r.rider_id = x.rider_id
     WHERE x.notice_id = p_notice
     ORDER BY x.received_at, r.rider_no;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetGongjiDetail(integer) TO corvantis;
