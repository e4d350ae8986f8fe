-- The amounts that follow from the basic fare on the order window. With
-- eleven arguments (argument 10 is 0) the surcharge is computed again from
-- the company's rules; with ten, argument 10 is the surcharge the operator
-- typed and comes back unchanged. Columns: basic fare, surcharge, 0,
-- the customer's discount for the basic fare.
CREATE OR REPLACE FUNCTION ca_GetSearchCost5(
    p_company integer, p_customer integer, p_type integer, p_trip integer, p_via text, p_express integer,
    p_kind integer, p_time text, p_basic integer, p_zero integer, p_surcharge integer)
RETURNS TABLE (basic integer, surcharge integer, unused integer, discount integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_company integer := corv_fare_company(p_company);
    v_basic integer := GREATEST(COALESCE(p_basic, 0), 0);
BEGIN
    RETURN QUERY SELECT v_basic,
                        corv_fare_surcharge(v_company, v_basic, p_trip, p_via, p_express, p_kind, corv_fare_time(p_time)),
                        0, (corv_fare_discount(p_customer, v_basic, v_session.parent_code)).amount;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSearchCost5(integer, integer, integer, integer, text, integer, integer, text,
    integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetSearchCost5(
    p_company integer, p_customer integer, p_type integer, p_trip integer, p_via text, p_express integer,
    p_kind integer, p_time text, p_basic integer, p_surcharge integer)
RETURNS TABLE (basic integer, surcharge integer, unused integer, discount integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_basic integer := GREATEST(COALESCE(p_basic, 0), 0);
BEGIN
    RETURN QUERY SELECT v_basic, COALESCE(p_surcharge, 0), 0,
                        (corv_fare_discount(p_customer, v_basic, v_session.parent_code)).amount;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSearchCost5(integer, integer, integer, integer, text, integer, integer, text,
    integer, integer) TO corvantis;
