-- The saved SMS phrases of a company, the newest first ("'" as U+000F).
CREATE OR REPLACE FUNCTION bp_SelectSaveMsg(p_company integer)
RETURNS TABLE (phrase_id integer, message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_company(p_company);
    RETURN QUERY
    SELECT m.phrase_id, m.message::text FROM tbSmsSaveMsg m
     WHERE m.company_id = p_company
     ORDER BY m.phrase_id DESC;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION bp_SelectSaveMsg(integer) TO corvantis;
