-- Removes the send-log rows that no client can still ask for; the number
-- removed. A client asks for the rows after the last id it has seen: one
-- that polls has seen everything but the last seconds, one whose connection
-- dropped continues with its resume token, so only from the start of a
-- session that can still resume. Rows written before the oldest such
-- session, and at least p_keep_seconds ago, go. Run by a job of the owner
-- role (for example hourly); not granted to the client.
CREATE OR REPLACE FUNCTION corv_send_log_prune(p_keep_seconds integer DEFAULT 3600,
                                               p_now timestamp DEFAULT localtimestamp)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_before timestamp := p_now - make_interval(secs => GREATEST(p_keep_seconds, 0));
    v_removed integer;
BEGIN
    SELECT LEAST(v_before, min(s.created)) INTO v_before
      FROM client_sessions s
     WHERE s.ended IS NULL AND s.expires > p_now;
    DELETE FROM tbSendLog l WHERE l.created < v_before;
    GET DIAGNOSTICS v_removed = ROW_COUNT;
    RETURN v_removed;
END $$;
