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

-- A login id as the login rows keep it.
CREATE OR REPLACE FUNCTION corv_login_key(p_login text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT left(btrim(COALESCE(p_login, '')), 39) $$;

-- The attempts of one login id at one head office's login run one after
-- the other: each login procedure takes this lock for its whole run and
-- lets it go before it answers (corv_login_unlock). The lock is the
-- session's, not the transaction's, so that a transaction left open after
-- an attempt holds no later attempt up. Only a transaction that sees what
-- others committed counts right, so a login runs at read committed.
CREATE OR REPLACE FUNCTION corv_login_lock(p_login text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF current_setting('transaction_isolation') <> 'read committed' THEN
        RAISE EXCEPTION 'a login runs at the isolation level read committed' USING ERRCODE = '25001';
    END IF;
    PERFORM pg_advisory_lock(hashtext('corvantis.login:' || COALESCE(corv_login_office(), 0)),
                             hashtext(corv_login_key(p_login)));
END $$;

CREATE OR REPLACE FUNCTION corv_login_unlock(p_login text) RETURNS void
LANGUAGE sql AS $$
    SELECT pg_advisory_unlock(hashtext('corvantis.login:' || COALESCE(corv_login_office(), 0)),
                              hashtext(corv_login_key(p_login)))
$$;

-- Whether the login id is locked for this connection's head office: once
-- login_fail_limit refusals lie within the window, until the oldest leaves it.
CREATE OR REPLACE FUNCTION corv_login_locked(p_login text) RETURNS boolean
LANGUAGE sql VOLATILE AS $$
    SELECT count(*) >= corv_setting('login_fail_limit', 10)
      FROM login_failures f
     WHERE f.login_id = corv_login_key(p_login) AND f.office = COALESCE(corv_login_office(), 0)
       AND f.failed > clock_timestamp() - make_interval(secs => corv_setting('login_fail_window_seconds', 600))
$$;

-- The working operator with this login id of the connection's head office
-- (the only ones its login may log in), or NULL.
CREATE OR REPLACE FUNCTION corv_login_operator(p_login text) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT o.user_id FROM operators o JOIN companies c ON c.company_id = o.company_id
     WHERE o.login_id = corv_login_key(p_login) AND o.login_id <> '' AND NOT o.retired
       AND c.parent_code = corv_login_office()
$$;

-- Counts a refusal where the caller cannot take it back: the row is
-- committed by a connection of its own (corv_note_login_failure) before the
-- answer goes out, so neither a rollback nor an error after the call
-- undoes it.
CREATE OR REPLACE FUNCTION corv_login_refused(p_login text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM corv_note_login_failure(COALESCE(corv_login_office(), 0), corv_login_key(p_login));
END $$;

-- The id of the working operator whose login id and password these are, or
-- 0; -1 while the login id is locked (see corv_login_locked), without a
-- check. The caller holds corv_login_lock. Only operators of the head office
-- of the connection's login are looked at: another office's login id is
-- answered, counted and locked like an unknown one, within this office's
-- count, so the answer tells nothing about which ids exist and no office
-- locks out another's operators. An unknown login id costs the same hash
-- work as a known one. A hash made at a lower cost than corv_password_cost()
-- is made again at that cost when its password is accepted.
CREATE OR REPLACE FUNCTION corv_login_check(p_login text, p_password text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_login text := corv_login_key(p_login);
    v_password text := COALESCE(p_password, '');
    v_cost integer := corv_password_cost();
    v_hash text;
    v_id integer := corv_login_operator(p_login);
BEGIN
    IF v_login = '' THEN
        RETURN 0;
    END IF;
    IF corv_login_locked(v_login) THEN
        RETURN -1;
    END IF;
    SELECT password_hash INTO v_hash FROM operators WHERE user_id = v_id;
    IF v_hash IS NOT NULL AND crypt(v_password, v_hash) = v_hash THEN
        DELETE FROM login_failures WHERE login_id = v_login AND office = corv_login_office();
        IF v_hash !~ '^\$2[abxy]\$[0-9]{2}\$' OR substr(v_hash, 5, 2)::integer < v_cost THEN
            UPDATE operators SET password_hash = corv_password_hash(v_password) WHERE user_id = v_id;
        END IF;
        RETURN v_id;
    END IF;
    -- A refusal costs at least one check at the current cost, known login id or not.
    IF v_hash IS NULL OR v_hash !~ '^\$2[abxy]\$[0-9]{2}\$' OR substr(v_hash, 5, 2)::integer < v_cost THEN
        PERFORM crypt(v_password, format('$2a$%s$Corvantis.timing.salt.', lpad(v_cost::text, 2, '0')));
    END IF;
    PERFORM corv_login_refused(v_login);
    RETURN 0;
END $$;

-- An installation id as the PC rows keep it.
CREATE OR REPLACE FUNCTION corv_install_key(p_install text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT left(lower(btrim(COALESCE(p_install, ''))), 38) $$;
