-- Credits (or, negative, debits) a customer's (business flag 0) or business
-- client's (1) mileage by hand: the balance and its ledger row change
-- together, booked to the session's operator and company. Returns the new
-- balance; an unknown owner or an amount of 0 is an error.
CREATE OR REPLACE FUNCTION ca_SetMileage(p_id integer, p_amount integer, p_company integer, p_user integer,
                                         p_memo text, p_biz integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_total integer;
BEGIN
    PERFORM corv_check_right('customer_admin');
    PERFORM corv_check_operator(p_user);
    IF NOT corv_check_mileage_owner(r, p_biz, p_id) THEN
        RAISE EXCEPTION USING ERRCODE = 'P0002',
            MESSAGE = format('%s %s does not exist', CASE WHEN p_biz = 1 THEN 'business client' ELSE 'customer' END,
                             p_id);
    END IF;
    IF p_amount IS NULL OR p_amount = 0 THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'a mileage entry needs an amount';
    END IF;
    IF p_biz = 1 THEN
        UPDATE biz_clients b SET mileage = b.mileage + p_amount WHERE b.biz_id = p_id RETURNING b.mileage INTO v_total;
    ELSE
        UPDATE customers c SET mileage = c.mileage + p_amount WHERE c.customer_id = p_id
        RETURNING c.mileage INTO v_total;
    END IF;
    INSERT INTO mileage_ledger (owner_kind, owner_id, amount, total, kind, memo, company_id, user_id)
    VALUES (CASE WHEN p_biz = 1 THEN 1 ELSE 0 END, p_id, p_amount, v_total, 1, COALESCE(p_memo, ''), p_company,
            p_user);
    RETURN v_total;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetMileage(integer, integer, integer, integer, text, integer) TO corvantis;
