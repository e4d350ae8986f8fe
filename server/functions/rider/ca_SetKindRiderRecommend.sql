-- Registers a rider of the session's head office as unkind (mode 0) or kind
-- (1) for the session's company, by the session's operator; or cancels
-- (2 unkind, 3 kind) a registration of the session's company that is in
-- use. Returns the new mark's id or 1 for a cancel; 0 when nothing was done:
-- an unknown rider or mode, a registration of the same sense within ten
-- days, a registration that is not the rider's, not in use or of another
-- sense.
CREATE OR REPLACE FUNCTION ca_SetKindRiderRecommend(p_rider integer, p_mode integer, p_company integer,
                                                    p_operator integer, p_reason text, p_mark integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_kind boolean := p_mode IN (1, 3);
    v_id integer;
BEGIN
    IF p_company IS DISTINCT FROM v_session.company_id THEN
        PERFORM corv_session_refuse(format('company %s is not the logged-in company', COALESCE(p_company::text, 'NULL')));
    END IF;
    PERFORM corv_check_operator(p_operator);
    IF corv_check_rider(p_rider) = 0 OR p_mode NOT IN (0, 1, 2, 3) OR COALESCE(p_reason, '') = '' THEN
        RETURN 0;
    END IF;
    IF p_mode IN (0, 1) THEN
        -- One registration per rider and sense at a time.
        PERFORM pg_advisory_xact_lock(hashtext('rider_kind_marks'), p_rider);
        IF ca_GetKindRiderRecommend2(p_company, p_rider, p_mode) > 0 THEN
            RETURN 0;
        END IF;
        INSERT INTO rider_kind_marks (rider_id, company_id, kind, memo, operator_id)
        VALUES (p_rider, p_company, v_kind, corv_fit(p_reason, 511), v_session.user_id)
        RETURNING mark_id INTO v_id;
        RETURN v_id;
    END IF;
    UPDATE rider_kind_marks k
       SET state = -1, cancel_reason = corv_fit(p_reason, 2047), cancelled_by = v_session.user_id,
           cancelled_at = localtimestamp(0)
     WHERE k.mark_id = p_mark AND k.rider_id = p_rider AND k.company_id = p_company AND k.kind = v_kind
       AND k.state = 0;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetKindRiderRecommend(integer, integer, integer, integer, text, integer) TO corvantis;
