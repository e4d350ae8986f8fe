-- The happy-call texts of a company: the courtesy SMS the server sends when
-- an order is dispatched (the text of kind 0) or completed (kind 1); texts of
-- kind 2 are kept, not used. The calls that name a text act on the texts of
-- the company they name, which must be the session's; a text of another
-- company is refused.

-- Refuses a text id that is not one of the company's (ids that exist
-- nowhere pass: the call changes nothing).
CREATE OR REPLACE FUNCTION corv_check_happy_call(p_company integer, p_id integer) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM tbBaechaHappyCall h WHERE h.happy_id = p_id AND h.company_id <> p_company) THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = '다른 회사의 해피콜 문구입니다.';
    END IF;
END $$;

-- The session's company, which p_company must be.
CREATE OR REPLACE FUNCTION corv_check_happy_company(p_company integer) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM corv_check_own_company(p_company);
    IF p_company IS DISTINCT FROM (corv_session()).company_id THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = '다른 회사의 해피콜 문구는 바꿀 수 없습니다.';
    END IF;
END $$;

-- The texts: id, kind, text; oldest first.
CREATE OR REPLACE FUNCTION ca_GetBaechaHappyCall(p_company integer)
RETURNS TABLE (happy_id integer, kind integer, message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_company(p_company);
    RETURN QUERY
    SELECT h.happy_id, h.kind, h.message::text FROM tbBaechaHappyCall h
     WHERE h.company_id = p_company
     ORDER BY h.happy_id;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetBaechaHappyCall(integer) TO corvantis;

-- Adds a text (kind 2); its id, 0 for an empty text.
CREATE OR REPLACE FUNCTION ca_SetBaechaHappyCall(p_company integer, p_message text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_id integer;
BEGIN
    PERFORM corv_check_right('send_sms');
    PERFORM corv_check_happy_company(p_company);
    IF coalesce(p_message, '') = '' THEN
        RETURN 0;
    END IF;
    INSERT INTO tbBaechaHappyCall (company_id, message) VALUES (p_company, corv_fit(p_message, 1023))
    RETURNING happy_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetBaechaHappyCall(integer, text) TO corvantis;

-- Changes a text; 1, or 0 when there is no such text.
CREATE OR REPLACE FUNCTION ca_ChangeBaechaHappyCall(p_company integer, p_id integer, p_message text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_right('send_sms');
    PERFORM corv_check_happy_company(p_company);
    PERFORM corv_check_happy_call(p_company, p_id);
    UPDATE tbBaechaHappyCall h
       SET message = left(coalesce(p_message, ''), 1023), changed = localtimestamp(0)
     WHERE h.happy_id = p_id AND h.company_id = p_company;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ChangeBaechaHappyCall(integer, integer, text) TO corvantis;

-- Makes a text the company's dispatch text (p_use 0) or completion text
-- (p_use 1); the text that had that use before is kept as kind 2. 1, or 0
-- when there is no such text or the use is unknown.
CREATE OR REPLACE FUNCTION ca_SelectedBaechaHappyCall(p_company integer, p_id integer, p_use integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_right('send_sms');
    PERFORM corv_check_happy_company(p_company);
    PERFORM corv_check_happy_call(p_company, p_id);
    IF p_use NOT IN (0, 1) THEN
        RETURN 0;
    END IF;
    PERFORM 1 FROM tbBaechaHappyCall h WHERE h.company_id = p_company FOR UPDATE;
    IF NOT EXISTS (SELECT 1 FROM tbBaechaHappyCall h WHERE h.happy_id = p_id AND h.company_id = p_company) THEN
        RETURN 0;
    END IF;
    UPDATE tbBaechaHappyCall h SET kind = 2, changed = localtimestamp(0)
     WHERE h.company_id = p_company AND h.kind = p_use AND h.happy_id <> p_id;
    UPDATE tbBaechaHappyCall h SET kind = p_use, changed = localtimestamp(0)
     WHERE h.happy_id = p_id AND h.company_id = p_company;
    RETURN 1;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SelectedBaechaHappyCall(integer, integer, integer) TO corvantis;

-- Deletes a text; 1, or 0 when there is no such text.
CREATE OR REPLACE FUNCTION ca_DelBaechaHappyCall(p_company integer, p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_right('send_sms');
    PERFORM corv_check_happy_company(p_company);
    PERFORM corv_check_happy_call(p_company, p_id);
    DELETE FROM tbBaechaHappyCall h WHERE h.happy_id = p_id AND h.company_id = p_company;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelBaechaHappyCall(integer, integer) TO corvantis;
