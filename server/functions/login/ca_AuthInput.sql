-- Confirms the approval number of the PC's open number request: 1 and the
-- PC approved for the operator when it matches, else 0. A number is good
-- until its request expires and for pc_auth_attempt_limit tries, each try
-- counted where a rollback cannot take it back; a wrong login id or password
-- is refused before the number is looked at. The tries of one login id run
-- one after the other (corv_login_lock).
CREATE OR REPLACE FUNCTION ca_AuthInput(p_login text, p_password text, p_install text, p_computer text,
                                        p_number integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_result integer;
BEGIN
    PERFORM corv_login_lock(p_login);
    BEGIN
        v_result := corv_auth_input(p_login, p_password, p_install, p_computer, p_number);
    EXCEPTION WHEN OTHERS OR query_canceled THEN
        PERFORM corv_login_unlock(p_login);
        RAISE;
    END;
    PERFORM corv_login_unlock(p_login);
    RETURN v_result;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_AuthInput(text, text, text, text, integer) TO corvantis;

CREATE OR REPLACE FUNCTION corv_auth_input(p_login text, p_password text, p_install text, p_computer text,
                                           p_number integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_id integer;
    v_install text := corv_install_key(p_install);
    v_computer text := corv_fit(btrim(COALESCE(p_computer, '')), 39);
    v_req pc_approval_requests%ROWTYPE;
BEGIN
    v_id := corv_login_check(p_login, p_password);
    IF v_id <= 0 OR v_install = '' THEN
        RETURN 0;
    END IF;
    SELECT * INTO v_req FROM pc_approval_requests r
     WHERE r.user_id = v_id AND r.install_id = v_install AND r.kind = 1 AND r.state = 0
     ORDER BY r.request_id DESC LIMIT 1;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF v_req.expires IS NULL OR v_req.expires < clock_timestamp()
       OR v_req.attempts >= corv_setting('pc_auth_attempt_limit', 5) THEN
        UPDATE pc_approval_requests SET state = 2 WHERE request_id = v_req.request_id;
        RETURN 0;
    END IF;
    -- The try is counted first, by a connection of its own.
    PERFORM corv_note_approval_attempt(v_req.request_id, corv_setting('pc_auth_attempt_limit', 5));
    IF p_number IS NOT NULL AND crypt(p_number::text, v_req.number_hash) = v_req.number_hash THEN
        UPDATE pc_approval_requests SET state = 1 WHERE request_id = v_req.request_id;
        INSERT INTO pc_approvals (user_id, install_id, computer_name, how)
        VALUES (v_id, v_install, v_computer, 1)
        ON CONFLICT (user_id, install_id) DO UPDATE SET computer_name = EXCLUDED.computer_name;
        RETURN 1;
    END IF;
    RETURN 0;
END $$;
