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
