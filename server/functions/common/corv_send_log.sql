-- Appends send-log rows. A reader that has seen id N must never miss a
-- smaller id committed later, so the writers of the rows one head office's
-- clients read are serialised by a transaction-level advisory lock of that
-- office, taken before the id. A session never takes another office's lock:
-- a row that reaches a head office other than the writing session's is
-- written for the session's office (when it reaches it) and, for each other
-- office, put aside in tbSendLogPending until a send-log read of that office
-- appends it under its own lock (corv_send_log_relay). A row a group of
-- several offices reads may so come twice; each office gets one in order.
-- Writers without a session (the administration, server jobs) take the
-- locks of every office the row reaches.
-- p_group 0 is every group; p_company 0 is every company of the group.

-- The head offices whose clients read a row of group p_group for company
-- p_company (dbo.ca_GetSendLog's filter), in order.
CREATE OR REPLACE FUNCTION corv_send_log_offices(p_group integer, p_company integer) RETURNS integer[]
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(array_agg(DISTINCT c.parent_code::integer ORDER BY c.parent_code::integer), '{}')
      FROM companies c
     WHERE (p_group = 0 OR c.group_code = p_group)
       AND (p_company = 0 OR c.company_id = p_company)
$$;

-- The send-log locks of head offices, in order.
CREATE OR REPLACE FUNCTION corv_send_log_lock(p_offices integer[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_office integer;
BEGIN
    FOREACH v_office IN ARRAY (SELECT COALESCE(array_agg(DISTINCT x ORDER BY x), '{}') FROM unnest(p_offices) x) LOOP
        PERFORM pg_advisory_xact_lock(hashtext('corvantis.sendlog'), v_office);
    END LOOP;
END $$;

-- The head office of the session bound to this connection, or NULL.
CREATE OR REPLACE FUNCTION corv_session_office_or_null() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT b.parent_code FROM session_backends b
     WHERE b.pid = pg_backend_pid() AND b.backend_mark = to_regclass('pg_temp.corv_session_mark')
$$;

-- Appends one send-log row (its id), or only puts it aside for other head
-- offices (0).
CREATE OR REPLACE FUNCTION corv_send_log_to(p_group integer, p_company integer, p_value1 integer,
                                            p_value2 integer, p_type integer)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    v_offices integer[] := corv_send_log_offices(p_group, p_company);
    v_writer integer := corv_session_office_or_null();
    v_id bigint;
BEGIN
    IF v_writer IS NOT NULL AND v_offices <> '{}' AND v_offices <> ARRAY[v_writer] THEN
        INSERT INTO tbSendLogPending (offices, group_id, company_id, value1, value2, log_type)
        SELECT ARRAY[x], p_group, p_company, p_value1, p_value2, p_type
          FROM unnest(v_offices) x WHERE x <> v_writer ORDER BY x;
        IF NOT v_writer = ANY (v_offices) THEN
            RETURN 0;
        END IF;
        v_offices := ARRAY[v_writer];
    END IF;
    PERFORM corv_send_log_lock(v_offices);
    INSERT INTO tbSendLog (group_id, company_id, value1, value2, log_type)
    VALUES (p_group, p_company, p_value1, p_value2, p_type)
    RETURNING nID INTO v_id;
    RETURN v_id;
END $$;

-- A row for every company of one group.
CREATE OR REPLACE FUNCTION corv_send_log(p_group integer, p_value1 integer, p_value2 integer, p_type integer)
RETURNS bigint
LANGUAGE sql AS $$
    SELECT corv_send_log_to(p_group, 0, p_value1, p_value2, p_type)
$$;

-- Appends the rows put aside for head office p_office, under its own lock.
CREATE OR REPLACE FUNCTION corv_send_log_relay(p_office integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbSendLogPending p WHERE p.offices = ARRAY[p_office]) THEN
        RETURN;
    END IF;
    PERFORM corv_send_log_lock(ARRAY[p_office]);
    WITH moved AS (
        DELETE FROM tbSendLogPending p
         WHERE p.offices = ARRAY[p_office]
        RETURNING p.pending_id, p.group_id, p.company_id, p.value1, p.value2, p.log_type)
    INSERT INTO tbSendLog (group_id, company_id, value1, value2, log_type)
    SELECT m.group_id, m.company_id, m.value1, m.value2, m.log_type FROM moved m ORDER BY m.pending_id;
END $$;

-- The id a send-log reader of company p_company starts after (what the
-- order-list reads return, before they read the orders): the newest id
-- committed, when no writer of its head office was at work after it was
-- read (the office's lock was free: any such writer has committed, and its
-- change is in the orders read next; a later one takes a larger id). Else
-- the newest of that office's rows, since a row of the office with a
-- smaller id may still come. The lock is only tried, never kept.
CREATE OR REPLACE FUNCTION corv_send_log_start(p_company integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_office integer := (SELECT c.parent_code FROM companies c WHERE c.company_id = p_company);
    v_newest integer := COALESCE((SELECT max(l.nID) FROM tbSendLog l), 0)::integer;
BEGIN
    IF v_office IS NULL THEN
        RETURN v_newest;
    END IF;
    IF pg_try_advisory_lock(hashtext('corvantis.sendlog'), v_office) THEN
        PERFORM pg_advisory_unlock(hashtext('corvantis.sendlog'), v_office);
        RETURN v_newest;
    END IF;
    RETURN COALESCE(GREATEST(
               (SELECT max(l.nID) FROM tbSendLog l
                 WHERE l.group_id IN (SELECT g.group_code FROM companies g
                                       WHERE g.parent_code = v_office AND g.group_code <> 0)),
               (SELECT max(l.nID) FROM tbSendLog l
                 WHERE l.group_id = 0
                   AND (l.company_id = 0
                        OR l.company_id IN (SELECT g.company_id FROM companies g WHERE g.parent_code = v_office)))),
           0)::integer;
END $$;
