-- A value of server_settings, or the default when it is missing.
CREATE OR REPLACE FUNCTION corv_setting(p_name text, p_default integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT value FROM server_settings WHERE name = p_name), p_default)
$$;

-- The bcrypt cost of new password hashes (server_settings password_bf_cost,
-- held within 4..15). At 10 one check takes about 65 ms here: the login stays
-- well under 150 ms and an offline guess costs the same.
CREATE OR REPLACE FUNCTION corv_password_cost() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT LEAST(GREATEST(corv_setting('password_bf_cost', 10), 4), 15) $$;

-- The hash a password is kept as.
CREATE OR REPLACE FUNCTION corv_password_hash(p_password text) RETURNS text
LANGUAGE sql VOLATILE AS $$ SELECT crypt(p_password, gen_salt('bf', corv_password_cost())) $$;

-- The id of the working operator whose login id and password these are, or
-- 0. Every refusal is counted per login id; once login_fail_limit refusals
-- lie within the window, the login id is refused without a check (-1, so the
-- operator can be told to wait) until the oldest of them leaves the window.
-- Unknown login ids are counted and locked the same way, so the answer tells
-- nothing about which ids exist. An unknown login id costs the same hash
-- work as a known one.
-- The attempts of one login id run one after the other: each takes the row
-- lock of the login id in login_guards before it counts, and keeps it until
-- its refusal is recorded (the end of the transaction), so attempts sent in
-- parallel see each other's refusals and no more than the limit are checked.
-- A hash made at a lower cost than corv_password_cost() is made again at
-- that cost when its password is accepted.
CREATE OR REPLACE FUNCTION corv_login_check(p_login text, p_password text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_login text := left(btrim(COALESCE(p_login, '')), 39);
    v_password text := COALESCE(p_password, '');
    v_cost integer := corv_password_cost();
    v_hash text;
    v_id integer;
BEGIN
    IF v_login = '' THEN
        RETURN 0;
    END IF;
    INSERT INTO login_guards (login_id) VALUES (v_login) ON CONFLICT (login_id) DO NOTHING;
    PERFORM 1 FROM login_guards WHERE login_id = v_login FOR UPDATE;
    IF (SELECT count(*) FROM login_failures
         WHERE login_id = v_login
           AND failed > localtimestamp - make_interval(secs => corv_setting('login_fail_window_seconds', 600)))
       >= corv_setting('login_fail_limit', 10) THEN
        RETURN -1;
    END IF;
    SELECT user_id, password_hash INTO v_id, v_hash
      FROM operators WHERE login_id = v_login AND NOT retired;
    IF v_hash IS NOT NULL AND crypt(v_password, v_hash) = v_hash THEN
        DELETE FROM login_failures WHERE login_id = v_login;
        IF v_hash !~ '^\$2[abxy]\$[0-9]{2}\$' OR substr(v_hash, 5, 2)::integer < v_cost THEN
            UPDATE operators SET password_hash = corv_password_hash(v_password) WHERE user_id = v_id;
        END IF;
        RETURN v_id;
    END IF;
    -- A refusal costs at least one check at the current cost, known login id or not.
    IF v_hash IS NULL OR v_hash !~ '^\$2[abxy]\$[0-9]{2}\$' OR substr(v_hash, 5, 2)::integer < v_cost THEN
        PERFORM crypt(v_password, format('$2a$%s$Corvantis.timing.salt.', lpad(v_cost::text, 2, '0')));
    END IF;
    INSERT INTO login_failures (login_id) VALUES (v_login);
    RETURN 0;
END $$;

-- An installation id as the PC rows keep it.
CREATE OR REPLACE FUNCTION corv_install_key(p_install text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT left(lower(btrim(COALESCE(p_install, ''))), 38) $$;
