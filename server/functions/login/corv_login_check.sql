-- A value of server_settings, or the default when it is missing.
CREATE OR REPLACE FUNCTION corv_setting(p_name text, p_default integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT value FROM server_settings WHERE name = p_name), p_default)
$$;

-- The id of the working operator whose login id and password these are, or
-- 0. Every refusal is counted per login id; once login_fail_limit refusals
-- lie within the window, the login id is refused without a check until the
-- oldest of them leaves the window. An unknown login id costs the same hash
-- work as a known one.
CREATE OR REPLACE FUNCTION corv_login_check(p_login text, p_password text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_login text := left(btrim(COALESCE(p_login, '')), 39);
    v_hash text;
    v_id integer;
BEGIN
    IF v_login = '' THEN
        RETURN 0;
    END IF;
    IF (SELECT count(*) FROM login_failures
         WHERE login_id = v_login
           AND failed > localtimestamp - make_interval(secs => corv_setting('login_fail_window_seconds', 600)))
       >= corv_setting('login_fail_limit', 10) THEN
        RETURN 0;
    END IF;
    SELECT user_id, password_hash INTO v_id, v_hash
      FROM operators WHERE login_id = v_login AND NOT retired;
    IF v_hash IS NOT NULL AND crypt(COALESCE(p_password, ''), v_hash) = v_hash THEN
        DELETE FROM login_failures WHERE login_id = v_login;
        RETURN v_id;
    END IF;
    IF v_hash IS NULL THEN
        PERFORM crypt(COALESCE(p_password, ''), '$2a$06$Corvantis.timing.salt.');
    END IF;
    INSERT INTO login_failures (login_id) VALUES (v_login);
    RETURN 0;
END $$;

-- An installation id as the PC rows keep it.
CREATE OR REPLACE FUNCTION corv_install_key(p_install text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT left(lower(btrim(COALESCE(p_install, ''))), 38) $$;
