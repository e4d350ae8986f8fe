-- Section fares stored from the order window. The checks answer above 0
-- when another amount is stored for the section and vehicle, 0 when nothing
-- is to be stored, below 0 when none is stored; the stores answer the fare's
-- id, or 0 when they stored nothing (no right to change fare tables, a
-- section without its dongs, a company of another fare scheme). Company 0
-- is the session's company.

-- Companies keyed by dong names.
CREATE OR REPLACE FUNCTION ca_GetCostTableInfo4(p_company integer, p_start text, p_dest text, p_car integer,
                                                p_fare integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_company integer := corv_fare_company(p_company);
BEGIN
    IF corv_fare_by_id(v_company) OR COALESCE(p_start, '') = '' OR COALESCE(p_dest, '') = '' THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_check(v_company, false, 0, 0, NULL, NULL, p_start, p_dest, p_car, p_fare);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCostTableInfo4(integer, text, text, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetCostTableInfo(p_company integer, p_zero1 integer, p_zero2 integer,
    p_zero3 integer, p_zero4 integer, p_car integer, p_fare integer, p_check integer, p_start text, p_dest text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_fare_company(p_company);
    v_session session_backends := corv_check_own_company(v_company);
BEGIN
    IF NOT corv_fare_may_edit() OR corv_fare_by_id(v_company) OR COALESCE(p_fare, 0) <= 0
       OR COALESCE(p_start, '') = '' OR COALESCE(p_dest, '') = '' THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_store(v_company, false, 0, 0, 0, p_start, '', '', 0, p_dest, '', '', p_car, p_fare);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCostTableInfo(integer, integer, integer, integer, integer, integer, integer,
    integer, text, text) TO corvantis;

-- Business-client fares of companies keyed by dong names.
CREATE OR REPLACE FUNCTION ca_GetCostCustomerInfo1(p_company integer, p_start text, p_dest text, p_car integer,
                                                   p_biz integer, p_fare integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_company integer := corv_fare_company(p_company);
BEGIN
    IF corv_fare_by_id(v_company) OR COALESCE(p_biz, 0) <= 0 OR COALESCE(p_start, '') = ''
       OR COALESCE(p_dest, '') = '' THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_check(v_company, false, 0, p_biz, NULL, NULL, p_start, p_dest, p_car, p_fare);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCostCustomerInfo1(integer, text, text, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetCostCustomerInfo(p_company integer, p_zero1 integer, p_start_id integer,
    p_zero2 integer, p_dest_id integer, p_car integer, p_fare integer, p_check integer, p_start text,
    p_dest text, p_biz integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_fare_company(p_company);
    v_session session_backends := corv_check_own_company(v_company);
BEGIN
    IF NOT corv_fare_may_edit() OR corv_fare_by_id(v_company) OR COALESCE(p_fare, 0) <= 0
       OR COALESCE(p_biz, 0) <= 0 OR COALESCE(p_start, '') = '' OR COALESCE(p_dest, '') = '' THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_store(v_company, false, 0, p_biz, GREATEST(p_start_id, 0), p_start, '', '',
                           GREATEST(p_dest_id, 0), p_dest, '', '', p_car, p_fare);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCostCustomerInfo(integer, integer, integer, integer, integer, integer, integer,
    integer, text, text, integer) TO corvantis;

-- Fares of the fare-type companies (640, 967): checked by dong names within
-- the fare type, stored by dong ids (a section without its dong ids is not
-- stored: lookups find fares by the ids).
CREATE OR REPLACE FUNCTION ca_GetCostTableInfoEX(p_company integer, p_start text, p_dest text, p_car integer,
                                                 p_fare integer, p_type integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_company integer := corv_fare_company(p_company);
BEGIN
    IF NOT corv_fare_by_id(v_company) OR COALESCE(p_start, '') = '' OR COALESCE(p_dest, '') = '' THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_check(v_company, true, COALESCE(p_type, 0), 0, NULL, NULL, p_start, p_dest, p_car, p_fare);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCostTableInfoEX(integer, text, text, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetCostTableInfoEx(p_company integer, p_car integer, p_fare integer,
    p_check integer, p_start_sido text, p_start_sigungu text, p_start text, p_dest_sido text,
    p_dest_sigungu text, p_dest text, p_start_id integer, p_dest_id integer, p_type integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_fare_company(p_company);
    v_session session_backends := corv_check_own_company(v_company);
BEGIN
    IF NOT corv_fare_may_edit() OR NOT corv_fare_by_id(v_company) OR COALESCE(p_fare, 0) <= 0
       OR COALESCE(p_start_id, 0) <= 0 OR COALESCE(p_dest_id, 0) <= 0 THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_store(v_company, true, COALESCE(p_type, 0), 0, p_start_id, p_start, p_start_sido,
                           p_start_sigungu, p_dest_id, p_dest, p_dest_sido, p_dest_sigungu, p_car, p_fare);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCostTableInfoEx(integer, integer, integer, integer, text, text, text, text, text,
    text, integer, integer, integer) TO corvantis;
