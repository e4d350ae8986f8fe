-- Sending a notice to riders' terminals: the notice, then one call per
-- rider, then the log that hands it to the terminal link.

-- A new notice of the session's company from the session's operator (the
-- name the call carries is not used): its id, 0 for an empty text.
CREATE OR REPLACE FUNCTION ca_SendPdaMsg(p_kind integer, p_importance integer, p_validity integer,
                                         p_unit integer, p_company integer, p_body text, p_sender text,
                                         p_count integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_id integer;
    v_sender varchar(39);
BEGIN
    PERFORM corv_check_right('send_sms');
    IF p_company IS DISTINCT FROM v_session.company_id THEN
        PERFORM corv_session_refuse(format('company %s is not the logged-in company', COALESCE(p_company::text, 'NULL')));
    END IF;
    IF COALESCE(p_body, '') = '' OR char_length(p_body) > 511 THEN
        RETURN 0;
    END IF;
    SELECT left(o.name, 39) INTO v_sender FROM operators o WHERE o.user_id = v_session.user_id;
    INSERT INTO rider_notices (company_id, kind, importance, validity, validity_unit, body, sender, user_id,
                               rider_count, expires_at)
    VALUES (p_company, COALESCE(p_kind, 3), COALESCE(p_importance, 0), COALESCE(p_validity, 0),
            COALESCE(p_unit, 0), p_body, COALESCE(v_sender, ''), v_session.user_id, GREATEST(COALESCE(p_count, 0), 0),
            localtimestamp(0) + CASE COALESCE(p_unit, 0)
                                    WHEN 1 THEN make_interval(hours => GREATEST(COALESCE(p_validity, 0), 0))
                                    WHEN 2 THEN make_interval(days => GREATEST(COALESCE(p_validity, 0), 0))
                                    WHEN 3 THEN make_interval(months => GREATEST(COALESCE(p_validity, 0), 0))
                                    WHEN 4 THEN make_interval(years => GREATEST(COALESCE(p_validity, 0), 0))
                                    ELSE make_interval(mins => GREATEST(COALESCE(p_validity, 0), 0)) END)
    RETURNING notice_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SendPdaMsg(integer, integer, integer, integer, integer, text, text, integer) TO corvantis;

-- Adds a rider of the session's head office to a notice of the session's
-- company: 1, 0 for an unknown rider (a rider added twice counts once).
CREATE OR REPLACE FUNCTION ca_InsertMsgRider(p_notice integer, p_company integer, p_rider integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_rider_notice(p_notice, p_company);
BEGIN
    IF corv_check_rider(p_rider) = 0 THEN
        RETURN 0;
    END IF;
    INSERT INTO rider_notice_recipients (notice_id, rider_id) VALUES (p_notice, p_rider) ON CONFLICT DO NOTHING;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_InsertMsgRider(integer, integer, integer) TO corvantis;

-- Hands a notice with its riders to the terminal link: the log row's id.
CREATE OR REPLACE FUNCTION ca_SetPdaRiderLog(p_notice integer, p_company integer, p_center integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_rider_notice(p_notice, p_company);
    v_id integer;
BEGIN
    PERFORM corv_check_center(p_center);
    INSERT INTO rider_notice_log (notice_id, company_id, center_code, riders)
    SELECT p_notice, p_company, p_center, count(*)::integer
      FROM rider_notice_recipients r WHERE r.notice_id = p_notice
    RETURNING log_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetPdaRiderLog(integer, integer, integer) TO corvantis;
