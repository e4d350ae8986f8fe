-- The SMS a company handed to the server whose send time lies in
-- [p_from, p_to), newest first: id, send time, callback number, kind,
-- scheduled (1) or not, operator, centre, message, recipient, time queued,
-- and the result: the sender's report, else "예약" for a scheduled message
-- not yet due and "발송" for one that is.
CREATE OR REPLACE FUNCTION ca_SmsSendList3(p_company integer, p_from text, p_to text)
RETURNS TABLE (sms_id integer, send_at timestamp, callback text, kind integer, scheduled integer, user_id integer,
               center_code integer, message text, phone text, created timestamp, result text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_company(p_company);
    RETURN QUERY
    SELECT o.sms_id::integer, o.send_at::timestamp, o.callback::text, o.kind, o.scheduled::integer, o.user_id,
           o.center_code, o.message::text, o.phone::text, o.created::timestamp,
           CASE WHEN o.result <> '' THEN o.result::text
                WHEN o.scheduled AND o.send_at > localtimestamp(0) THEN '예약'
                ELSE '발송' END
      FROM tbSmsOutbox o
     WHERE o.company_id = p_company
       AND o.send_at >= p_from::timestamp AND o.send_at < p_to::timestamp
     ORDER BY o.send_at DESC, o.sms_id DESC;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SmsSendList3(integer, text, text) TO corvantis;
