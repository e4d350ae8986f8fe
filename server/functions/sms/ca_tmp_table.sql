-- Work tables of the spreadsheet import ("deny_<company code>"): one text
-- column that the client fills by bulk copy. Only names of that form are
-- accepted, so a caller cannot create or drop any other table, and only for
-- a company of the logged-in head office. The client may insert into the
-- table it asked for (nothing else: not read it, nor any other table).
CREATE OR REPLACE FUNCTION corv_check_deny_table(p_name text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_name IS NULL OR p_name !~ '^deny_[0-9]{1,9}$' THEN
        RAISE EXCEPTION 'invalid work table name %', coalesce(p_name, '(null)')
            USING ERRCODE = '22023';
    END IF;
END $$;

-- The name checked, then its company checked against the session.
CREATE OR REPLACE FUNCTION corv_check_own_deny_table(p_name text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM corv_session();
    PERFORM corv_check_deny_table(p_name);
    PERFORM corv_check_own_company(substr(p_name, 6)::integer);
END $$;

-- Creates the work table, or empties it when it is left from an earlier run.
CREATE OR REPLACE FUNCTION ca_CreateTmpTable(p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_deny_table(p_name);
    EXECUTE format('CREATE TABLE IF NOT EXISTS public.%I (phone varchar(80) NOT NULL)', p_name);
    EXECUTE format('TRUNCATE public.%I', p_name);
    EXECUTE format('GRANT INSERT ON public.%I TO %I', p_name, session_user);
    RETURN 1;
END $$;
GRANT EXECUTE ON FUNCTION ca_CreateTmpTable(text) TO corvantis;

CREATE OR REPLACE FUNCTION ca_DropTmpTable(p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_deny_table(p_name);
    EXECUTE format('DROP TABLE IF EXISTS public.%I', p_name);
    RETURN 1;
END $$;
GRANT EXECUTE ON FUNCTION ca_DropTmpTable(text) TO corvantis;
