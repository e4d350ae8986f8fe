-- Fares of the new fare scheme stored from the order window, keyed by dong
-- ids: the basic fare of a fare type, or a business client's fare. The
-- checks answer a code and a text: 1 store, 2 ask the text first (another
-- amount is stored), 0 nothing to store, below 0 refused with the text. The
-- stores answer the text to show. Company 0 is the session's company.

CREATE OR REPLACE FUNCTION ca_GetPriceBasic(p_company integer, p_type integer, p_car integer, p_start_id integer,
                                            p_dest_id integer, p_fare integer)
RETURNS TABLE (code integer, message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
BEGIN
    RETURN QUERY SELECT c.code, c.message
                   FROM corv_fare_price_check(corv_fare_company(p_company), COALESCE(p_type, 0), 0, p_car,
                                              p_start_id, p_dest_id, p_fare) c;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetPriceBasic(integer, integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetPriceBasic(p_company integer, p_type integer, p_car integer, p_start_id integer,
                                            p_dest_id integer, p_fare integer)
RETURNS TABLE (message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_fare_company(p_company);
    v_session session_backends := corv_check_own_company(v_company);
BEGIN
    RETURN QUERY SELECT corv_fare_price_store(v_company, COALESCE(p_type, 0), 0, p_car, p_start_id, p_dest_id, p_fare);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetPriceBasic(integer, integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetPriceBiz(p_company integer, p_biz integer, p_car integer, p_start_id integer,
                                          p_dest_id integer, p_fare integer)
RETURNS TABLE (code integer, message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
BEGIN
    IF COALESCE(p_biz, 0) <= 0 THEN
        RETURN QUERY SELECT -1, '거래처 정보가 없습니다.'::text;
        RETURN;
    END IF;
    RETURN QUERY SELECT c.code, c.message
                   FROM corv_fare_price_check(corv_fare_company(p_company), 0, p_biz, p_car, p_start_id,
                                              p_dest_id, p_fare) c;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetPriceBiz(integer, integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetPriceBiz(p_company integer, p_biz integer, p_car integer, p_start_id integer,
                                          p_dest_id integer, p_fare integer)
RETURNS TABLE (message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_fare_company(p_company);
    v_session session_backends := corv_check_own_company(v_company);
BEGIN
    IF COALESCE(p_biz, 0) <= 0 THEN
        RETURN QUERY SELECT '거래처 정보가 없습니다.'::text;
        RETURN;
    END IF;
    RETURN QUERY SELECT corv_fare_price_store(v_company, 0, p_biz, p_car, p_start_id, p_dest_id, p_fare);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetPriceBiz(integer, integer, integer, integer, integer, integer) TO corvantis;
