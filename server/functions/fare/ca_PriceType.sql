-- Fare types of a company: code, name, registration time.
CREATE OR REPLACE FUNCTION ca_GetPriceType(p_company integer)
RETURNS TABLE (type_id integer, name text, registered timestamp)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT t.type_id, t.name::text, t.registered FROM new_cost_types t
     WHERE t.company_id = p_company ORDER BY t.sort_order, t.type_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetPriceType(integer) TO corvantis;

-- Adds a fare type to a company; its id, or 0 when nothing was added (no
-- right to change fares, an empty name).
CREATE OR REPLACE FUNCTION ca_PriceCodeSet(p_company integer, p_name text, p_memo text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_name text := corv_fit(trim(COALESCE(p_name, '')), 39);
    v_id integer;
BEGIN
    IF NOT corv_fare_may_edit() OR v_name = '' THEN
        RETURN 0;
    END IF;
    INSERT INTO new_cost_types (company_id, name, memo, sort_order)
    VALUES (p_company, v_name, corv_fit(COALESCE(p_memo, ''), 255),
            COALESCE((SELECT max(t.sort_order) + 1 FROM new_cost_types t WHERE t.company_id = p_company), 1))
    RETURNING type_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_PriceCodeSet(integer, text, text) TO corvantis;
