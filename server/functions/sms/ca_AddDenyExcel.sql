-- Takes the numbers of a company's work table into its SMS refusal list and
-- drops the work table. Only the company's own table is read, of a company
-- of the logged-in head office; rows that are not 10 or 11 digits are left
-- out. Returns the numbers newly listed.
CREATE OR REPLACE FUNCTION ca_AddDenyExcel(p_company integer, p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_added integer := 0;
BEGIN
    PERFORM corv_check_own_company(p_company);
    PERFORM corv_check_deny_table(p_name);
    IF p_name <> 'deny_' || p_company::text THEN
        RAISE EXCEPTION 'work table % is not of company %', p_name, p_company USING ERRCODE = '42501';
    END IF;
    IF to_regclass('public.' || quote_ident(p_name)) IS NULL THEN
        RETURN 0;
    END IF;
    EXECUTE format(
        'INSERT INTO tbSmsDeny (company_code, phone)
         SELECT DISTINCT $1, phone FROM public.%I WHERE phone ~ ''^[0-9]{10,11}$''
         ON CONFLICT DO NOTHING', p_name)
        USING p_company;
    GET DIAGNOSTICS v_added = ROW_COUNT;
    EXECUTE format('DROP TABLE public.%I', p_name);
    RETURN v_added;
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_AddDenyExcel(integer, text) TO corvantis;
