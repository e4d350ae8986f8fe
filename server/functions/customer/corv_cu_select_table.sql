-- The customer selection table of the customer page: "tmp_cu_<company>_<operator>"
-- for a company of the logged-in head office and the session's own operator.
-- It is a temporary table of this connection with one integer column, which
-- the connection's login may only insert into; no other session can see or
-- fill it, and no caller names any other table.
CREATE OR REPLACE FUNCTION corv_check_cu_table(p_name text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_parts text[];
BEGIN
    PERFORM corv_session();
    v_parts := regexp_match(coalesce(p_name, ''), '^tmp_cu_([1-9][0-9]{0,8})_([1-9][0-9]{0,9})$');
    IF v_parts IS NULL THEN
        RAISE EXCEPTION 'invalid selection table name %', left(coalesce(p_name, '(null)'), 40) USING ERRCODE = '22023';
    END IF;
    PERFORM corv_check_own_company(v_parts[1]::integer);
    PERFORM corv_check_operator(v_parts[2]::integer);
END $$;

-- Makes the selection table when missing and empties it. The caller has
-- checked the name.
CREATE OR REPLACE FUNCTION corv_cu_table(p_name text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.' || quote_ident(p_name)) IS NULL THEN
        EXECUTE format('CREATE TEMPORARY TABLE %I (customer_id integer NOT NULL)', p_name);
        EXECUTE format('GRANT INSERT ON pg_temp.%I TO %I', p_name, session_user);
    END IF;
    EXECUTE format('TRUNCATE pg_temp.%I', p_name);
END $$;

-- Whether the session's operator holds the right 고객관리; refused when not.
CREATE OR REPLACE FUNCTION corv_check_customer_admin() RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT corv_has_customer_admin() THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'the operator logged in has no right to manage customers';
    END IF;
END $$;
