-- The operator takes a call the internet phone service has already logged:
-- the latest call of the last hour from that number to that line of the
-- company that no operator has taken yet gets the session's operator. A
-- call not logged yet is logged here. Returns the row's id.
CREATE OR REPLACE FUNCTION ca_CallListUserUpdate(p_company integer, p_operator text, p_phone text, p_line text,
                                                 p_agent text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_phone text := corv_fit(COALESCE(p_phone, ''), 39);
    v_line text := corv_fit(COALESCE(p_line, ''), 39);
    v_id integer;
BEGIN
    SELECT l.call_id INTO v_id
      FROM tbCallList l
     WHERE l.company_id = p_company AND l.phone = v_phone AND l.line = v_line AND l.user_id = 0
       AND l.created >= localtimestamp(0) - interval '1 hour'
     ORDER BY l.created DESC, l.call_id DESC
     LIMIT 1
       FOR UPDATE;
    IF FOUND THEN
        UPDATE tbCallList
           SET user_id = v_session.user_id, operator_name = corv_fit(COALESCE(p_operator, ''), 39),
               extension = CASE WHEN extension = '' THEN corv_fit(COALESCE(p_agent, ''), 39) ELSE extension END
         WHERE call_id = v_id;
    ELSE
        INSERT INTO tbCallList (company_id, user_id, operator_name, phone, call_time, line, extension)
        VALUES (p_company, v_session.user_id, corv_fit(COALESCE(p_operator, ''), 39), v_phone,
                to_char(localtimestamp(0), 'MM-DD HH24:MI:SS'), v_line, corv_fit(COALESCE(p_agent, ''), 39))
        RETURNING call_id INTO v_id;
    END IF;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CallListUserUpdate(integer, text, text, text, text) TO corvantis;
