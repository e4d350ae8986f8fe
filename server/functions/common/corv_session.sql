-- The session of the connection: the operator an accepted login (or a resume
-- with its token) bound this database backend to. Every procedure that is
-- not part of the login reads it here; see server/README.md, "Roles and the
-- session". None of these is granted to the client.

-- Refuses the call: SQLSTATE 42501, the message the client shows.
CREATE OR REPLACE FUNCTION corv_session_refuse(p_message text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = p_message;
END $$;

-- The head office whose login this connection was made with: each head
-- office has a login role of its own, corvantis_<head office code>, made by
-- the administration with the office (corv_office_login). NULL for any other
-- role: such a connection binds no session.
CREATE OR REPLACE FUNCTION corv_login_office() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN session_user::text ~ '^corvantis_(0|-?[1-9][0-9]{0,8})$'
                THEN substr(session_user::text, 11)::integer END
$$;

-- This backend's row of session_backends: the operator, its company and head
-- office. Refuses the call when the backend is not bound, or its session has
-- ended or expired or its operator has retired since it was bound. A row
-- left by a gone backend whose process id was reused does not count: its
-- mark is not the table in this backend's temporary schema.
-- On a read-only standby (the past-order search's backup database) no
-- backend can be bound: the session is the one of the token that
-- ca_SessionResume kept in this backend's memory, checked again on every
-- call (corv_standby_session).
CREATE OR REPLACE FUNCTION corv_session() RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    r session_backends;
BEGIN
    IF pg_is_in_recovery() THEN
        r := corv_standby_session();
    ELSE
        SELECT b.* INTO r FROM session_backends b
          JOIN client_sessions s ON s.session_id = b.session_id
          JOIN operators o ON o.user_id = b.user_id
         WHERE b.pid = pg_backend_pid() AND b.backend_mark = to_regclass('pg_temp.corv_session_mark')
           AND s.ended IS NULL AND s.expires > localtimestamp(3) AND NOT o.retired;
    END IF;
    IF r.session_id IS NULL THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = 'no operator is logged in on this connection (log in first)';
    END IF;
    RETURN r;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    -- Raised again in place: procedures call this in their declarations,
    -- outside their own handler, and a time-out that strikes the read above
    -- shows the client no statement of it.
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

-- The session of the token kept by ca_SessionResume on a standby, as a row
-- of session_backends (no mark, no order company); all NULL when the token
-- no longer resumes. Only corv_session asks, and only in recovery: on the
-- primary the setting counts for nothing.
CREATE OR REPLACE FUNCTION corv_standby_session() RETURNS session_backends
LANGUAGE sql STABLE AS $$
    SELECT pg_backend_pid(), 0::oid, s.session_id, s.user_id, o.company_id, c.parent_code::integer,
           NULL::integer, s.created
      FROM client_sessions s
      JOIN operators o ON o.user_id = s.user_id
      JOIN companies c ON c.company_id = o.company_id
     WHERE s.token_hash = digest(NULLIF(current_setting('corvantis.standby_token', true), ''), 'sha256')
       AND s.ended IS NULL AND s.expires > localtimestamp(3) AND NOT o.retired
       AND c.parent_code = corv_login_office()
$$;

CREATE OR REPLACE FUNCTION corv_session_user() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT (corv_session()).user_id $$;

CREATE OR REPLACE FUNCTION corv_session_parent() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT (corv_session()).parent_code $$;

-- The operator a procedure acts for must be the session's. Returns it.
CREATE OR REPLACE FUNCTION corv_check_operator(p_user integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_user IS DISTINCT FROM (corv_session()).user_id THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('operator %s is not the operator logged in on this connection',
                             COALESCE(p_user::text, 'NULL'));
    END IF;
    RETURN p_user;
END $$;

-- A company whose rows a procedure reads must not be one of another head
-- office: refused then. An unknown company passes (what is read of it is
-- nothing: the tables read this way refer to companies). Returns the
-- session's row.
CREATE OR REPLACE FUNCTION corv_check_company(p_company integer) RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_company AND c.parent_code <> r.parent_code) THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('company %s is not a company of the logged-in head office', p_company);
    END IF;
    RETURN r;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    -- raised again in place, as in corv_session: a time-out in the read above
    -- shows the client no statement of it
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

-- A company whose rows a procedure changes, or whose rows may name a company
-- that does not exist (orders, call money, the server directory), must be
-- one of the session's head office. Returns the session's row.
CREATE OR REPLACE FUNCTION corv_check_own_company(p_company integer) RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_company AND c.parent_code = r.parent_code) THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('company %s is not a company of the logged-in head office',
                             COALESCE(p_company::text, 'NULL'));
    END IF;
    RETURN r;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    -- raised again in place, as in corv_session: a time-out in the read above
    -- shows the client no statement of it
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

-- The same for a head office code.
CREATE OR REPLACE FUNCTION corv_check_parent(p_parent integer) RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF p_parent IS DISTINCT FROM r.parent_code THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('head office %s is not the logged-in head office', COALESCE(p_parent::text, 'NULL'));
    END IF;
    RETURN r;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

-- A company group or a call centre must be one that a company of the
-- session's head office works in. corv_check_group_of checks a group
-- against a session row the caller has read already.
CREATE OR REPLACE FUNCTION corv_check_group_of(r session_backends, p_group integer) RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM companies c WHERE c.parent_code = r.parent_code AND c.group_code = p_group) THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('company group %s is not a group of the logged-in head office',
                             COALESCE(p_group::text, 'NULL'));
    END IF;
    RETURN r;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    -- raised again in place, as in corv_session: a time-out in the read above
    -- shows the client no statement of it
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

CREATE OR REPLACE FUNCTION corv_check_group(p_group integer) RETURNS session_backends
LANGUAGE sql STABLE AS $$
    SELECT corv_check_group_of(corv_session(), p_group)
$$;

CREATE OR REPLACE FUNCTION corv_check_center(p_center integer) RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM companies c WHERE c.parent_code = r.parent_code AND c.center_code = p_center) THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('call centre %s is not a centre of the logged-in head office',
                             COALESCE(p_center::text, 'NULL'));
    END IF;
    RETURN r;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    -- raised again in place, as in corv_session: a time-out in the read above
    -- shows the client no statement of it
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

-- Opens a session for an operator: a new resume token, returned once and
-- kept only as its hash. Does not bind any backend (corv_session_bind).
-- The login calls it; so may an administrator (test fixtures do). Refuses
-- an operator that does not exist or has retired.
CREATE OR REPLACE FUNCTION corv_session_issue(p_user integer, OUT session_id bigint, OUT token text)
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM operators o WHERE o.user_id = p_user AND NOT o.retired) THEN
        RAISE EXCEPTION 'operator % cannot open a session', p_user USING ERRCODE = '42501';
    END IF;
    token := encode(gen_random_bytes(32), 'hex');
    INSERT INTO client_sessions (user_id, token_hash, expires)
    VALUES (p_user, digest(token, 'sha256'),
            clock_timestamp() + make_interval(secs => corv_setting('session_token_seconds', 86400)))
    RETURNING client_sessions.session_id INTO session_id;
END $$;

-- Binds this backend to a session. The mark is a table of this backend's own
-- temporary schema, so it goes with the backend; its id tells this backend
-- from a later one with the same process id. Rows of gone backends are
-- dropped here.
CREATE OR REPLACE FUNCTION corv_session_bind(p_session bigint) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_mark oid := to_regclass('pg_temp.corv_session_mark');
BEGIN
    IF v_mark IS NOT NULL
       AND (SELECT c.relowner FROM pg_class c WHERE c.oid = v_mark) IS DISTINCT FROM to_regrole(current_user) THEN
        -- Not ours: a mark may only come from here.
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'this connection cannot be bound to a session';
    END IF;
    IF v_mark IS NULL THEN
        CREATE TEMPORARY TABLE corv_session_mark (x integer);
        v_mark := to_regclass('pg_temp.corv_session_mark');
    END IF;
    -- Rows another binding is dropping at this moment are left to it: a
    -- binding in an open transaction holds no other connection up.
    DELETE FROM session_backends b
     WHERE b.pid IN (SELECT g.pid FROM session_backends g
                      WHERE g.pid <> pg_backend_pid()
                        AND NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a WHERE a.pid = g.pid)
                        FOR UPDATE SKIP LOCKED);
    -- Only an operator of the head office whose login the connection uses.
    INSERT INTO session_backends AS b (pid, backend_mark, session_id, user_id, company_id, parent_code)
    SELECT pg_backend_pid(), v_mark, s.session_id, s.user_id, o.company_id, c.parent_code
      FROM client_sessions s
      JOIN operators o ON o.user_id = s.user_id
      JOIN companies c ON c.company_id = o.company_id
     WHERE s.session_id = p_session AND c.parent_code = corv_login_office()
    ON CONFLICT (pid) DO UPDATE
       SET backend_mark = EXCLUDED.backend_mark, session_id = EXCLUDED.session_id, user_id = EXCLUDED.user_id,
           company_id = EXCLUDED.company_id, parent_code = EXCLUDED.parent_code, order_company = NULL,
           bound = localtimestamp(3);
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = 'the operator is not of the head office of this connection''s login';
    END IF;
END $$;

-- Drops this backend's binding (a login that was refused leaves it alone).
CREATE OR REPLACE FUNCTION corv_session_unbind() RETURNS void
LANGUAGE sql AS $$ DELETE FROM session_backends WHERE pid = pg_backend_pid() $$;

-- Re-raises an error without its detail and hint, which may carry a row's
-- contents (a failing row, a duplicate key). The procedures' handlers raise
-- the same in place (server/README.md), which keeps this call out of the
-- error's context.
CREATE OR REPLACE FUNCTION corv_reraise_plain(p_state text, p_message text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = p_state, MESSAGE = p_message;
END $$;
