-- Creates the recipients' work table of an SMS send, or empties the one left
-- by the operator's previous send. The client may only insert into it.
CREATE OR REPLACE FUNCTION ca_CreateTempTable(p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_sms_table(p_name);
    EXECUTE format('CREATE TABLE IF NOT EXISTS public.%I (phone varchar(80) NOT NULL)', p_name);
    EXECUTE format('TRUNCATE public.%I', p_name);
    EXECUTE format('GRANT INSERT ON public.%I TO %I', p_name, session_user);
    RETURN 1;
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_CreateTempTable(text) TO corvantis;
