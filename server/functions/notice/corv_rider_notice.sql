-- A notice of the session's company, or a refusal.
CREATE OR REPLACE FUNCTION corv_check_rider_notice(p_notice integer, p_company integer) RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r session_backends := corv_session();
BEGIN
    IF p_company IS DISTINCT FROM r.company_id
       OR NOT EXISTS (SELECT 1 FROM rider_notices n WHERE n.notice_id = p_notice AND n.company_id = r.company_id) THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('notice %s is not a notice of the logged-in company', COALESCE(p_notice::text, 'NULL'));
    END IF;
    RETURN r;
END $$;
