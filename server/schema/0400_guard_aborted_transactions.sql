-- Office connections that the connection guard (corv_connection_guard) found
-- inside an aborted transaction, which shows no start of its own: since when,
-- and when a run last found them so. Keyed by the backend's process id and
-- start, so that a later backend with a reused id inherits nothing.
CREATE TABLE guard_aborted_transactions (
    pid integer NOT NULL,
    backend_start timestamptz NOT NULL,
    since timestamptz NOT NULL,
    seen timestamptz NOT NULL,
    PRIMARY KEY (pid, backend_start)
);
