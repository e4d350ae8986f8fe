-- The recipients' work table of an SMS send: "smstemp_<company>_<operator>"
-- for a company of the logged-in head office and the session's own operator,
-- so that no caller creates, reads or drops any other table. The numbers
-- are written as the client writes them (no leading zeros), so that one
-- send has one name.
CREATE OR REPLACE FUNCTION corv_check_sms_table(p_name text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_parts text[];
BEGIN
    PERFORM corv_session();
    v_parts := regexp_match(coalesce(p_name, ''), '^smstemp_([1-9][0-9]{0,8})_([1-9][0-9]{0,8})$');
    IF v_parts IS NULL THEN
        RAISE EXCEPTION 'invalid work table name %', left(coalesce(p_name, '(null)'), 40) USING ERRCODE = '22023';
    END IF;
    PERFORM corv_check_own_company(v_parts[1]::integer);
    PERFORM corv_check_operator(v_parts[2]::integer);
END $$;

-- The session's operator must hold the right 문자발송: SMS sends, their
-- work tables and the refusal list.
CREATE OR REPLACE FUNCTION corv_check_sms_right() RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM operators o
                    WHERE o.user_id = (corv_session()).user_id AND o.right_send_sms AND NOT o.retired) THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'the operator logged in has no right to send SMS';
    END IF;
END $$;

-- A work table that the client fills by bulk copy: a temporary table of
-- this connection (so no other connection, of this office or another, can
-- write it), with one text column, that the connection's login may only
-- insert into, up to sms_work_rows_max rows. Made when missing, emptied
-- when left from an earlier run. The caller has checked the name.
CREATE OR REPLACE FUNCTION corv_work_table(p_name text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.' || quote_ident(p_name)) IS NULL THEN
        EXECUTE format('CREATE TEMPORARY TABLE %I (phone varchar(80) NOT NULL)', p_name);
        EXECUTE format('CREATE TEMPORARY SEQUENCE %I', p_name || '_rows');
        EXECUTE format('CREATE TRIGGER work_table_rows BEFORE INSERT ON pg_temp.%I'
                       ' FOR EACH ROW EXECUTE FUNCTION corv_work_table_row(%L)', p_name, p_name || '_rows');
        EXECUTE format('GRANT INSERT ON pg_temp.%I TO %I', p_name, session_user);
    END IF;
    EXECUTE format('TRUNCATE pg_temp.%I', p_name);
    EXECUTE format('ALTER SEQUENCE pg_temp.%I RESTART', p_name || '_rows');
END $$;

-- Drops a work table of this connection, when there is one.
CREATE OR REPLACE FUNCTION corv_work_table_drop(p_name text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I', p_name);
    EXECUTE format('DROP SEQUENCE IF EXISTS pg_temp.%I', p_name || '_rows');
END $$;

-- Counts the rows a work table takes and refuses the one past the limit.
-- Runs as the owner, whose row counter it is.
CREATE OR REPLACE FUNCTION corv_work_table_row() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF nextval(format('pg_temp.%I', TG_ARGV[0])::regclass) > corv_setting('sms_work_rows_max', 10000) THEN
        RAISE EXCEPTION '한 번에 %건까지 넣을 수 있습니다.', corv_setting('sms_work_rows_max', 10000)
            USING ERRCODE = '54000';
    END IF;
    RETURN NEW;
END $$;
