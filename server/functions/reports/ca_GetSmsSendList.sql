-- The SMS of the chosen company (0: every company of the session's head
-- office) whose send time lies in [p_from, p_to] (texts "yyyy-mm-dd hh:mi",
-- the end minute included), newest first: send time, sender and receiver
-- numbers, the carrier, the text, the result and the time received. The
-- carrier, the result and the time received are empty (the zero date)
-- until a gateway reports them.
CREATE OR REPLACE FUNCTION ca_GetSmsSendList(p_company integer, p_chosen integer, p_from text, p_to text)
RETURNS TABLE (send_at timestamp, callback varchar(19), phone varchar(19), carrier varchar(39),
               message varchar(2047), result varchar(39), received_at timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_companies integer[] := corv_report_companies(p_chosen);
    v_from timestamp;
    v_to timestamp;
BEGIN
    BEGIN
        v_from := date_trunc('minute', p_from::timestamp);
        v_to := date_trunc('minute', p_to::timestamp) + interval '1 minute';
    EXCEPTION WHEN others THEN
        RETURN;
    END;
    RETURN QUERY
    SELECT o.send_at::timestamp, left(o.callback, 19)::varchar(19), left(o.phone, 19)::varchar(19),
           left(o.carrier, 39)::varchar(39), o.message::varchar(2047), left(o.result, 39)::varchar(39),
           corv_report_time(o.received_at)
      FROM tbSmsOutbox o
     WHERE o.company_id = ANY (v_companies) AND o.send_at >= v_from AND o.send_at < v_to
     ORDER BY o.send_at DESC, o.sms_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSmsSendList(integer, integer, text, text) TO corvantis;
