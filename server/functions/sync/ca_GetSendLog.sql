-- The send-log rows after p_last_id for one company of a group, oldest first:
-- log id, value A, value B, type. The company and the group must be of the
-- logged-in head office. The rows other offices' sessions put aside for
-- this head office are appended first (corv_send_log_relay). Every client
-- calls it every 800 ms: the session is read once, and the statements'
-- plans stay with the connection.
DROP FUNCTION IF EXISTS dbo.ca_GetSendLog(integer, integer, integer);
CREATE FUNCTION dbo.ca_GetSendLog(p_company integer, p_group integer, p_last_id integer)
RETURNS TABLE (r_id integer, r_value1 integer, r_value2 integer, r_type integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_group_of(corv_check_own_company(p_company), p_group);
BEGIN
    PERFORM corv_send_log_relay(v_session.parent_code);
    RETURN QUERY
    SELECT l.nID::integer, l.value1, l.value2, l.log_type
      FROM tbSendLog l
     WHERE l.nID > p_last_id
       AND (l.group_id = p_group OR l.group_id = 0)
       AND (l.company_id = 0 OR l.company_id = p_company)
     ORDER BY l.nID;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION dbo.ca_GetSendLog(integer, integer, integer) TO corvantis;
