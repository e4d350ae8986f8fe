-- Queues an SMS to a rider of the logged-in head office (rider_messages;
-- there is no gateway here). The recipient is the rider's own mobile and the
-- sender the phone registered for the session's company (else the first
-- registered number of its office); the numbers, centre and operator name
-- the call carries are not used: the operator is the session's.
-- 1 when queued; 0 when nothing was (an unknown rider, a rider without a
-- mobile, an empty text). The text holds at most 511 characters.
CREATE OR REPLACE FUNCTION ca_SmsRiderMsgNew(p_message text, p_callback text, p_phone text, p_center integer,
                                             p_operator text, p_rider integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_rider_company integer := corv_check_rider(p_rider);
    v_mobile text;
    v_callback text;
BEGIN
    PERFORM corv_check_right('send_sms');
    IF v_rider_company = 0 OR COALESCE(p_message, '') = '' THEN
        RETURN 0;
    END IF;
    SELECT regexp_replace(r.mobile, '[^0-9]', '', 'g') INTO v_mobile FROM riders r WHERE r.rider_id = p_rider;
    IF COALESCE(v_mobile, '') = '' THEN
        RETURN 0;
    END IF;
    SELECT n.number INTO v_callback
      FROM corv_sms_callbacks(v_session.company_id) n
     ORDER BY (n.company_id = v_session.company_id AND n.pos = 0) DESC, n.company_id, n.pos
     LIMIT 1;
    INSERT INTO rider_messages (kind, order_id, rider_id, recipient, callback, body, operator, user_id, company_id)
    SELECT 'sms', 0, p_rider, left(v_mobile, 39), left(COALESCE(v_callback, ''), 19), corv_fit(p_message, 511),
           left(o.name, 39), v_session.user_id, v_session.company_id
      FROM operators o WHERE o.user_id = v_session.user_id;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SmsRiderMsgNew(text, text, text, integer, text, integer) TO corvantis;
