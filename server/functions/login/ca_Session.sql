-- Binds this connection to the session of a resume token (the one an
-- accepted login handed out): 1 when bound, 0 when the token is unknown or
-- altered, has expired, its session has ended, its operator has retired or
-- is of another head office than the connection's login (the connection is
-- then left unbound). The client calls it right after
-- every connection it makes once logged in: a reconnect, a worker connection.
-- On a read-only standby nothing can be written: the token is kept in this
-- backend's memory instead, and corv_session checks it on every call.
CREATE OR REPLACE FUNCTION ca_SessionResume(p_token text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session bigint;
BEGIN
    IF p_token IS NOT NULL AND p_token ~ '^[0-9a-f]{64}$' THEN
        SELECT s.session_id INTO v_session
          FROM client_sessions s JOIN operators o ON o.user_id = s.user_id
          JOIN companies c ON c.company_id = o.company_id
         WHERE s.token_hash = digest(p_token, 'sha256')
           AND s.ended IS NULL AND s.expires > clock_timestamp() AND NOT o.retired
           AND c.parent_code = corv_login_office();
    END IF;
    IF pg_is_in_recovery() THEN
        PERFORM set_config('corvantis.standby_token', CASE WHEN v_session IS NULL THEN '' ELSE p_token END, false);
        RETURN CASE WHEN v_session IS NULL THEN 0 ELSE 1 END;
    END IF;
    IF v_session IS NULL THEN
        PERFORM corv_session_unbind();
        RETURN 0;
    END IF;
    PERFORM corv_session_bind(v_session);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SessionResume(text) TO corvantis;

-- Ends the session this connection is bound to (the client's logout): its
-- token resumes no more and every connection bound to it is unbound.
-- 1 when a session ended, 0 when the connection was not bound.
CREATE OR REPLACE FUNCTION ca_SessionEnd() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session bigint;
BEGIN
    SELECT b.session_id INTO v_session FROM session_backends b
     WHERE b.pid = pg_backend_pid() AND b.backend_mark = to_regclass('pg_temp.corv_session_mark');
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    UPDATE client_sessions SET ended = clock_timestamp() WHERE session_id = v_session;
    DELETE FROM session_backends WHERE session_id = v_session;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SessionEnd() TO corvantis;
