-- The fare table editor's saves of a new section fare (codes in
-- corv_fare_table.sql). The saves of the dong-name scheme and of cost-item
-- logins answer the code; the saves of the new fare scheme answer a message
-- row for the operator and leave the code as the return value.

-- A cost-item login's fare (fare type = the position of the cost item),
-- keyed by dong ids, under the chosen company. For a company of the new
-- fare scheme the answer is also a message row.
CREATE OR REPLACE FUNCTION ca_CostTableAddEx(p_company integer, p_start_sido text, p_start_sigungu text,
    p_start text, p_dest_sido text, p_dest_sigungu text, p_dest text, p_start_id integer, p_dest_id integer,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer,
    p_position integer)
RETURNS TABLE (message varchar(79))
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_code integer := corv_fare_table_refusal(p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
BEGIN
    IF v_code IS NULL AND (COALESCE(p_start_id, 0) <= 0 OR COALESCE(p_dest_id, 0) <= 0) THEN
        v_code := -3;
    END IF;
    IF v_code IS NULL AND NOT corv_fare_item_known(p_position) THEN
        v_code := 0;
    END IF;
    IF v_code IS NULL THEN
        v_code := corv_fare_table_insert_ids(p_company, p_position, 0, p_start_id, p_start, p_start_sido,
                                             p_start_sigungu, p_dest_id, p_dest, p_dest_sido, p_dest_sigungu,
                                             p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
    END IF;
    PERFORM corv_set_return(v_code);
    IF EXISTS (SELECT 1 FROM new_price_companies n WHERE n.company_id = p_company) THEN
        RETURN QUERY SELECT CASE WHEN v_code > 0 THEN '요금이 저장되었습니다.'
                                 ELSE corv_fare_table_message(v_code) END::varchar(79);
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CostTableAddEx(integer, text, text, text, text, text, text, integer, integer, integer,
    integer, integer, integer, integer, integer, integer) TO corvantis;

-- A basic fare of a fare type of a company of the new fare scheme.
CREATE OR REPLACE FUNCTION ca_PriceSet(p_company integer, p_type integer, p_start_id integer, p_dest_id integer,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS TABLE (message varchar(79))
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_code integer := corv_fare_table_refusal(p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
BEGIN
    IF v_code IS NULL AND (COALESCE(p_start_id, 0) <= 0 OR COALESCE(p_dest_id, 0) <= 0) THEN
        v_code := -3;
    END IF;
    IF v_code IS NULL AND (NOT corv_fare_by_id(p_company) OR NOT corv_fare_type_known(p_company, p_type)) THEN
        v_code := 0;
    END IF;
    IF v_code IS NULL THEN
        v_code := corv_fare_table_insert_ids(p_company, p_type, 0, p_start_id,
                                             corv_fare_dong_name(p_company, p_start_id), '', '', p_dest_id,
                                             corv_fare_dong_name(p_company, p_dest_id), '', '',
                                             p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
    END IF;
    PERFORM corv_set_return(v_code);
    RETURN QUERY SELECT CASE WHEN v_code > 0 THEN '요금이 저장되었습니다.'
                             ELSE corv_fare_table_message(v_code) END::varchar(79);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_PriceSet(integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer) TO corvantis;

-- A business client's fare there: stored, or changed when the section has
-- one (the fare entry editor saves through it too). The return value is the
-- fare's id.
CREATE OR REPLACE FUNCTION ca_PriceBizSet(p_company integer, p_biz integer, p_start_id integer, p_dest_id integer,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS TABLE (message varchar(79))
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_code integer := corv_fare_table_refusal(p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
    v_known boolean;
BEGIN
    IF v_code IS NULL AND (COALESCE(p_start_id, 0) <= 0 OR COALESCE(p_dest_id, 0) <= 0) THEN
        v_code := -3;
    END IF;
    IF v_code IS NULL THEN
        v_known := corv_fare_by_id(p_company) AND EXISTS (
            SELECT 1 FROM biz_clients b JOIN companies c ON c.company_id = b.company_id
             WHERE b.biz_id = p_biz AND c.parent_code = v_session.parent_code);
        IF NOT v_known THEN
            v_code := 0;
        END IF;
    END IF;
    IF v_code IS NULL THEN
        SELECT s.fare_id INTO v_code FROM fare_sections s
         WHERE s.company_id = p_company AND s.by_id AND s.fare_type = 0 AND s.biz_id = p_biz
           AND s.start_dong_id = p_start_id AND s.dest_dong_id = p_dest_id FOR UPDATE;
        IF v_code IS NULL THEN
            v_code := corv_fare_table_insert_ids(p_company, 0, p_biz, p_start_id,
                                                 corv_fare_dong_name(p_company, p_start_id), '', '', p_dest_id,
                                                 corv_fare_dong_name(p_company, p_dest_id), '', '',
                                                 p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
        ELSE
            PERFORM corv_fare_table_update(v_code, p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
        END IF;
    END IF;
    PERFORM corv_set_return(v_code);
    RETURN QUERY SELECT CASE WHEN v_code > 0 THEN '거래처 요금이 저장되었습니다.'
                             ELSE corv_fare_table_message(v_code) END::varchar(79);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_PriceBizSet(integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_CostTableAdd4(p_company integer, p_start_area integer, p_start_id integer,
    p_start text, p_dest_area integer, p_dest_id integer, p_dest text,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    RETURN corv_fare_table_insert_names(p_company, 0, p_start_id, p_start, p_dest_id, p_dest,
                                        p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CostTableAdd4(integer, integer, integer, text, integer, integer, text, integer,
    integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_CostTableForCustomerAdd4(p_biz integer, p_company integer, p_start_area integer,
    p_start_id integer, p_start text, p_dest_area integer, p_dest_id integer, p_dest text,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    IF corv_fare_may_edit() AND NOT EXISTS (
        SELECT 1 FROM biz_clients b JOIN companies c ON c.company_id = b.company_id
         WHERE b.biz_id = p_biz AND c.parent_code = v_session.parent_code) THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_table_insert_names(p_company, p_biz, p_start_id, p_start, p_dest_id, p_dest,
                                        p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CostTableForCustomerAdd4(integer, integer, integer, integer, text, integer, integer,
    text, integer, integer, integer, integer, integer, integer) TO corvantis;
