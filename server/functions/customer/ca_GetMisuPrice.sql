-- What a customer owes: the customer charges of its orders paid as 미수
-- (payment kind 12) that were not cancelled, today's and earlier days'.
-- 0 for a customer of another head office.
CREATE OR REPLACE FUNCTION ca_GetMisuPrice(p_customer integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM customers c JOIN companies co ON co.company_id = c.company_id
                    WHERE c.customer_id = p_customer AND co.parent_code = v_session.parent_code) THEN
        RETURN 0;
    END IF;
    RETURN COALESCE((
        SELECT sum(x.customer_charge) FROM (
            SELECT t.customer_charge FROM tbOrder t
             WHERE t.customer_id = p_customer AND t.pay_kind = 12 AND t.state <> 7
               AND NOT EXISTS (SELECT 1 FROM tbOrderOld a WHERE a.order_id = t.order_id)
            UNION ALL
            SELECT a.customer_charge FROM tbOrderOld a
             WHERE a.customer_id = p_customer AND a.pay_kind = 12 AND a.state <> 7) x), 0)::integer;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetMisuPrice(integer) TO corvantis;
