-- Queues the customer-app authentication SMS to a customer's mobile number
-- and charges the company's call money for it, in one transaction. 1 queued;
-- -1 the call money does not cover it (nothing queued, nothing charged); -2
-- the customer has no mobile number (01x, 10 or 11 digits); -3 unknown
-- customer; -4 the operator lacks the right 고객관리. The message goes out in
-- the name of the session's operator: p_login is carried by the call only.
-- A customer of another head office is refused as an error.
CREATE OR REPLACE FUNCTION ca_SendSmsCuAuth(p_customer integer, p_login text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
    v_mobile text;
    v_price numeric(10, 2);
    v_cost integer;
    v_balance bigint;
BEGIN
    IF NOT corv_has_customer_admin() THEN
        RETURN -4;
    END IF;
    v_company := corv_check_customer(p_customer);
    IF v_company = 0 THEN
        RETURN -3;
    END IF;
    SELECT regexp_replace(c.mobile, '[^0-9]', '', 'g') INTO v_mobile FROM customers c WHERE c.customer_id = p_customer;
    IF v_mobile !~ '^01[0-9]{8,9}$' THEN
        RETURN -2;
    END IF;
    SELECT p.price INTO v_price
      FROM tbSmsPrice p
     WHERE p.company_id IN (v_company, 0)
     ORDER BY (p.company_id = v_company) DESC
     LIMIT 1;
    v_price := coalesce(v_price, 0);
    v_cost := ceil(v_price)::integer;
    -- One send of a company at a time, so two sends cannot spend the same money.
    PERFORM pg_advisory_xact_lock(8123, v_company);
    SELECT coalesce(sum(m.amount), 0) INTO v_balance FROM tbCallMoney m WHERE m.company_id = v_company;
    IF v_balance <= 0 OR v_balance < v_cost THEN
        RETURN -1;
    END IF;
    INSERT INTO tbSmsOutbox (company_id, center_code, user_id, kind, phone, callback, message, scheduled,
                             send_at, price)
    SELECT v_company, co.center_code, v_session.user_id, 0, v_mobile,
           left(regexp_replace(co.tel, '[^0-9]', '', 'g'), 20),
           left(format('[%s] 고객앱 인증문자입니다.', co.name), 80), false, localtimestamp(0), v_price
      FROM companies co
     WHERE co.company_id = v_company;
    IF v_cost > 0 THEN
        INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind)
        VALUES (v_company, -v_cost, '고객앱 인증문자', 13);
    END IF;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_SendSmsCuAuth(integer, text) TO corvantis;
