-- Moves a customer's whole mileage balance to its business client: both
-- balances and both ledger rows change together. The amount moved; -1 when
-- the customer has no business client (of its head office), 0 when there is
-- nothing to move or no such customer. Booked to the session's operator.
CREATE OR REPLACE FUNCTION ca_MileageCustomerToBiz(p_customer_id integer, p_user integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_company integer;
    v_biz integer;
    v_amount integer;
    v_biz_total integer;
BEGIN
    PERFORM corv_check_operator(p_user);
    IF corv_customer_own(p_customer_id) IS NULL THEN
        RETURN 0;
    END IF;
    SELECT c.company_id, c.col24, c.mileage INTO v_company, v_biz, v_amount
      FROM customers c WHERE c.customer_id = p_customer_id FOR UPDATE;
    IF v_biz IS NULL OR v_biz <= 0 OR NOT EXISTS (
           SELECT 1 FROM biz_clients b JOIN companies co ON co.company_id = b.company_id
            WHERE b.biz_id = v_biz AND co.parent_code = r.parent_code) THEN
        RETURN -1;
    END IF;
    IF v_amount <= 0 THEN
        RETURN 0;
    END IF;
    UPDATE customers c SET mileage = 0 WHERE c.customer_id = p_customer_id;
    UPDATE biz_clients b SET mileage = b.mileage + v_amount WHERE b.biz_id = v_biz RETURNING b.mileage INTO v_biz_total;
    INSERT INTO mileage_ledger (owner_kind, owner_id, amount, total, kind, memo, company_id, user_id)
    VALUES (0, p_customer_id, -v_amount, 0, 1, '거래처로 이동', v_company, r.user_id),
           (1, v_biz, v_amount, v_biz_total, 1, '고객 적립금 이동', v_company, r.user_id);
    RETURN v_amount;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_MileageCustomerToBiz(integer, integer) TO corvantis;
