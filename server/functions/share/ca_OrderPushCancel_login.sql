-- The board's withdrawal of a hand-over, with the operator's login name,
-- which must be the session operator's. Answers as ca_OrderPushCancel(order):
-- 1 withdrawn, 0 already picked up (the hand-over stays), -1 not handed over
-- (any more), -2 unknown order.
CREATE OR REPLACE FUNCTION ca_OrderPushCancel(p_order integer, p_login text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM operators o
                    WHERE o.user_id = v_session.user_id AND lower(o.login_id) = lower(COALESCE(p_login, ''))) THEN
        PERFORM corv_session_refuse(format('login %s is not the operator logged in on this connection',
                                           COALESCE(p_login, 'NULL')));
    END IF;
    RETURN ca_OrderPushCancel(p_order);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -2;
END $$;
GRANT EXECUTE ON FUNCTION ca_OrderPushCancel(integer, text) TO corvantis;
