-- Sessions of logged-in operators (server/README.md, "Roles and the session").
-- An accepted login opens a session: a row here with the hash of the resume
-- token the client is handed (the token itself is never stored), and binds
-- the database backend it ran on. A client that connects again (a reconnect,
-- a worker connection) binds its new backend with the token.
CREATE TABLE client_sessions (
    session_id  bigserial    PRIMARY KEY,
    user_id     integer      NOT NULL REFERENCES operators ON DELETE CASCADE,
    token_hash  bytea        NOT NULL UNIQUE,   -- sha256 of the token
    created     timestamp(3) NOT NULL DEFAULT localtimestamp(3),
    expires     timestamp(3) NOT NULL,          -- no resume after it
    ended       timestamp(3)                    -- logged out: no resume either
);
CREATE INDEX client_sessions_user ON client_sessions (user_id);

-- The backends bound to a session, keyed by the backend's process id. A
-- process id is reused once its backend has gone; a row counts only while
-- backend_mark is the id of the marker table that the binding created in
-- that backend's own temporary schema (corv_session_mark), which goes with
-- the backend. What the procedures need of the session is copied here, so
-- that the check of a call is one look-up.
CREATE TABLE session_backends (
    pid            integer      PRIMARY KEY,
    backend_mark   oid          NOT NULL,
    session_id     bigint       NOT NULL REFERENCES client_sessions ON DELETE CASCADE,
    user_id        integer      NOT NULL,
    company_id     integer      NOT NULL,       -- the operator's company at login
    parent_code    integer      NOT NULL,       -- its head office
    order_company  integer,                     -- the company of the last order-list read
    bound          timestamp(3) NOT NULL DEFAULT localtimestamp(3)
);
CREATE INDEX session_backends_session ON session_backends (session_id);

-- Serialises the login attempts of one login id (corv_login_check), so that
-- attempts sent in parallel are counted one after the other.
CREATE TABLE login_guards (
    login_id  varchar(39) PRIMARY KEY
);

INSERT INTO server_settings (name, value) VALUES
    ('session_token_seconds', 86400),   -- life of a resume token
    ('password_bf_cost', 10)            -- bcrypt cost of new password hashes
ON CONFLICT (name) DO NOTHING;
