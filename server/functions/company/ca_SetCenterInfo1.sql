-- Saves a call centre's key-phone line, memo, fees per call and running
-- cost. Only an operator of a head office (a company that is its own head
-- office) saves, and only a company of that head office. 1 saved; -1 a text
-- too long; -2 no head-office right (or the operator lacks 회사정산).
CREATE OR REPLACE FUNCTION ca_SetCenterInfo1(p_company integer, p_key_phone text, p_quick_cash integer,
                                             p_quick_credit integer, p_truck_cash integer, p_truck_credit integer,
                                             p_memo text, p_running_cost integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    IF NOT corv_has_right('settlement') THEN
        RETURN -2;
    END IF;
    IF v_session.company_id IS DISTINCT FROM v_session.parent_code THEN
        RETURN -2;
    END IF;
    IF length(COALESCE(p_key_phone, '')) > 39 OR length(COALESCE(p_memo, '')) > 127 THEN
        RETURN -1;
    END IF;
    UPDATE companies c
       SET key_phone = COALESCE(p_key_phone, ''), memo = COALESCE(p_memo, '')
     WHERE c.company_id = p_company;
    INSERT INTO center_fees AS f (company_id, quick_cash_fee, quick_credit_fee, truck_cash_fee, truck_credit_fee,
                                  running_cost)
    VALUES (p_company, COALESCE(p_quick_cash, 0), COALESCE(p_quick_credit, 0), COALESCE(p_truck_cash, 0),
            COALESCE(p_truck_credit, 0), COALESCE(p_running_cost, 0))
    ON CONFLICT (company_id) DO UPDATE
       SET quick_cash_fee = EXCLUDED.quick_cash_fee, quick_credit_fee = EXCLUDED.quick_credit_fee,
           truck_cash_fee = EXCLUDED.truck_cash_fee, truck_credit_fee = EXCLUDED.truck_credit_fee,
           running_cost = EXCLUDED.running_cost, changed = localtimestamp(0);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -1;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCenterInfo1(integer, text, integer, integer, integer, integer, text, integer) TO corvantis;
