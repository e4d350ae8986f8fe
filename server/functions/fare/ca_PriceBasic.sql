-- Fares of the new fare scheme stored from the order window, keyed by dong
-- ids: the basic fare of a fare type, or a business client's fare. The
-- checks answer a code and a text: 1 store, 2 ask the text first (another
-- amount is stored), 0 nothing to store, below 0 refused with the text. The
-- stores answer the text to show. Company 0 is the session's company.

CREATE OR REPLACE FUNCTION corv_fare_price_check(p_company integer, p_type integer, p_biz integer, p_car integer,
                                                 p_start_id integer, p_dest_id integer, p_fare integer,
                                                 OUT code integer, OUT message text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_check integer;
    v_stored integer;
BEGIN
    code := -1;
    IF NOT corv_fare_by_id(p_company) THEN
        message := '새 요금제를 쓰는 회사가 아닙니다.';
    ELSIF NOT corv_fare_may_edit() THEN
        message := '요금표를 수정할 권한이 없습니다.';
    ELSIF COALESCE(p_start_id, 0) <= 0 OR COALESCE(p_dest_id, 0) <= 0 THEN
        message := '출발동 또는 도착동의 코드정보가 없습니다.';
    ELSIF COALESCE(p_fare, 0) <= 0 THEN
        message := '저장할 기본요금이 없습니다.';
    ELSE
        v_check := corv_fare_check(p_company, true, p_type, p_biz, p_start_id, p_dest_id, NULL, NULL, p_car, p_fare);
        IF v_check = 0 THEN
            code := 0;
            message := '';
        ELSIF v_check < 0 THEN
            code := 1;
            message := '';
        ELSE
            SELECT corv_fare_amount(s, p_car) INTO v_stored FROM fare_sections s WHERE s.fare_id = v_check;
            code := 2;
            message := format(E'저장된 요금 %s원이 있습니다.\n\n%s원으로 수정하시겠습니까?',
                              to_char(v_stored, 'FM999,999,999'), to_char(p_fare, 'FM999,999,999'));
        END IF;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION corv_fare_price_store(p_company integer, p_type integer, p_biz integer, p_car integer,
                                                 p_start_id integer, p_dest_id integer, p_fare integer)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    c record := corv_fare_price_check(p_company, p_type, p_biz, p_car, p_start_id, p_dest_id, p_fare);
BEGIN
    IF c.code < 0 THEN
        RETURN c.message;
    END IF;
    PERFORM corv_fare_store(p_company, true, p_type, p_biz, p_start_id, '', '', '', p_dest_id, '', '', '',
                            p_car, p_fare);
    RETURN CASE WHEN p_biz > 0 THEN '거래처 요금이 저장되었습니다.' ELSE '요금이 저장되었습니다.' END;
END $$;

CREATE OR REPLACE FUNCTION ca_GetPriceBasic(p_company integer, p_type integer, p_car integer, p_start_id integer,
                                            p_dest_id integer, p_fare integer)
RETURNS TABLE (code integer, message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_session session_backends := corv_check_company(p_company);
BEGIN
    RETURN QUERY SELECT c.code, c.message
                   FROM corv_fare_price_check(corv_fare_company(p_company), COALESCE(p_type, 0), 0, p_car,
                                              p_start_id, p_dest_id, p_fare) c;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetPriceBasic(integer, integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetPriceBasic(p_company integer, p_type integer, p_car integer, p_start_id integer,
                                            p_dest_id integer, p_fare integer)
RETURNS TABLE (message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_company integer := corv_fare_company(p_company);
    v_session session_backends := corv_check_own_company(v_company);
BEGIN
    RETURN QUERY SELECT corv_fare_price_store(v_company, COALESCE(p_type, 0), 0, p_car, p_start_id, p_dest_id, p_fare);
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_SetPriceBasic(integer, integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetPriceBiz(p_company integer, p_biz integer, p_car integer, p_start_id integer,
                                          p_dest_id integer, p_fare integer)
RETURNS TABLE (code integer, message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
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
END $$;
GRANT EXECUTE ON FUNCTION ca_GetPriceBiz(integer, integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetPriceBiz(p_company integer, p_biz integer, p_car integer, p_start_id integer,
                                          p_dest_id integer, p_fare integer)
RETURNS TABLE (message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_company integer := corv_fare_company(p_company);
    v_session session_backends := corv_check_own_company(v_company);
BEGIN
    IF COALESCE(p_biz, 0) <= 0 THEN
        RETURN QUERY SELECT '거래처 정보가 없습니다.'::text;
        RETURN;
    END IF;
    RETURN QUERY SELECT corv_fare_price_store(v_company, 0, p_biz, p_car, p_start_id, p_dest_id, p_fare);
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_SetPriceBiz(integer, integer, integer, integer, integer, integer) TO corvantis;
