-- A message to the terminal of a rider of the logged-in head office, from an
-- operator of one of its companies. The terminal link takes it when the
-- rider's terminal is connected: then it is queued (rider_messages) and
-- counts as delivered. One row: delivered (1, or 0 when the terminal is not
-- connected or the rider unknown), the message id (0 when none), the rider.
-- The operator is the session's, whatever name the call carries; it needs
-- the SMS right (문자발송), and the text holds at most 511 characters.
CREATE OR REPLACE FUNCTION ca_SendPdaMsgA_1(p_company integer, p_center integer, p_message text,
                                            p_operator text, p_rider integer)
RETURNS TABLE (delivered integer, message_id integer, rider_id integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_rider_company integer := corv_check_rider(p_rider);
    v_id bigint;
BEGIN
    PERFORM corv_check_right('send_sms');
    IF v_rider_company = 0 OR COALESCE(p_message, '') = ''
       OR NOT EXISTS (SELECT 1 FROM rider_status s WHERE s.rider_id = p_rider AND s.connected) THEN
        RETURN QUERY SELECT 0, 0, GREATEST(COALESCE(p_rider, 0), 0);
        RETURN;
    END IF;
    INSERT INTO rider_messages (kind, order_id, rider_id, recipient, body, operator, user_id, company_id)
    SELECT 'pda', 0, p_rider, left(r.pda_phone, 39), corv_fit(p_message, 511), left(o.name, 39), v_session.user_id, p_company
      FROM riders r, operators o
     WHERE r.rider_id = p_rider AND o.user_id = v_session.user_id
    RETURNING rider_messages.message_id INTO v_id;
    RETURN QUERY SELECT 1, v_id::integer, p_rider;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SendPdaMsgA_1(integer, integer, text, text, integer) TO corvantis;
