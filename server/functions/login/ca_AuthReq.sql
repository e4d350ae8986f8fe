-- A request to approve a PC for an operator. Returns 0 when the login id
-- and password do not match; kind 0 (to the office): 3 when registered;
-- kind 1 (by a number sent to the administrator's mobile): 1 when no
-- administrator number is registered, 2 when the number was sent. 4 when
-- the PC has made too many requests within the hour (nothing registered).
-- A new number request replaces the PC's open one.
CREATE OR REPLACE FUNCTION ca_AuthReq(p_login text, p_password text, p_install text, p_computer text,
                                      p_name text, p_phone text, p_kind integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_result integer;
BEGIN
    PERFORM corv_login_lock(p_login);
    BEGIN
        v_result := corv_auth_req(p_login, p_password, p_install, p_computer, p_name, p_phone, p_kind);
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
GRANT EXECUTE ON FUNCTION ca_AuthReq(text, text, text, text, text, text, integer) TO corvantis;

CREATE OR REPLACE FUNCTION corv_auth_req(p_login text, p_password text, p_install text, p_computer text,
                                      p_name text, p_phone text, p_kind integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_id integer;
    v_company integer;
    v_install text := corv_install_key(p_install);
    v_computer text := corv_fit(btrim(COALESCE(p_computer, '')), 39);
    v_name text := corv_fit(btrim(COALESCE(p_name, '')), 39);
    v_phone text := corv_fit(btrim(COALESCE(p_phone, '')), 39);
    v_admin text;
    v_number integer;
BEGIN
    IF p_kind NOT IN (0, 1) THEN
        RAISE EXCEPTION 'unknown approval request kind %', p_kind;
    END IF;
    v_id := corv_login_check(p_login, p_password);
    IF v_id <= 0 THEN  -- refused or locked
        RETURN 0;
    END IF;
    IF v_install = '' THEN
        RAISE EXCEPTION 'approval request without an installation id';
    END IF;
    IF (SELECT count(*) FROM pc_approval_requests r
         WHERE r.user_id = v_id AND r.install_id = v_install AND r.created > clock_timestamp() - interval '1 hour')
       >= corv_setting('pc_auth_requests_per_hour', 5) THEN
        RETURN 4;
    END IF;

    IF p_kind = 0 THEN
        INSERT INTO pc_approval_requests (user_id, install_id, computer_name, kind, name, phone)
        VALUES (v_id, v_install, v_computer, 0, v_name, v_phone);
        RETURN 3;
    END IF;

    SELECT o.company_id, COALESCE(NULLIF(btrim(c.admin_phone), ''), NULLIF(btrim(h.admin_phone), ''), '')
      INTO v_company, v_admin
      FROM operators o JOIN companies c ON c.company_id = o.company_id
      LEFT JOIN companies h ON h.company_id = c.parent_code
     WHERE o.user_id = v_id;
    IF v_admin = '' THEN
        RETURN 1;
    END IF;
    -- Six digits from the strong random source.
    v_number := 100000 + (('x' || encode(gen_random_bytes(4), 'hex'))::bit(32)::bigint % 900000)::integer;
    UPDATE pc_approval_requests r SET state = 3
     WHERE r.user_id = v_id AND r.install_id = v_install AND r.kind = 1 AND r.state = 0;
    INSERT INTO pc_approval_requests (user_id, install_id, computer_name, kind, name, phone, number_hash, expires)
    VALUES (v_id, v_install, v_computer, 1, v_name, v_phone, crypt(v_number::text, gen_salt('bf')),
            clock_timestamp() + make_interval(secs => corv_setting('pc_auth_number_seconds', 180)));
    INSERT INTO auth_sms_outbox (company_id, phone, message)
    VALUES (v_company, v_admin,
            format('[PC 인증] %s(%s) %s PC 승인번호 %s', v_name, v_phone, v_computer, v_number));
    RETURN 2;
END $$;
