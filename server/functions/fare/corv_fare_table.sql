-- Helpers of the fare table editor (not granted).
--
-- The editor's writes answer: the fare's id (or 1) when stored, -1 when the
-- section has a fare already, 0 for a fare type (or cost item) the company
-- does not have, -2 without the right to change fare tables, -3 for a
-- section without its start or destination, -4 when no amount is given or
-- one is negative.

-- What a write of six amounts answers before it looks at the section:
-- -2, -4 or NULL when it may go on.
CREATE OR REPLACE FUNCTION corv_fare_table_refusal(p_auto integer, p_damas integer, p_labo integer, p_van integer,
                                                   p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    IF LEAST(p_auto, p_damas, p_labo, p_van, p_truck, p_subway) < 0
       OR COALESCE(GREATEST(p_auto, p_damas, p_labo, p_van, p_truck, p_subway), 0) <= 0
       OR num_nulls(p_auto, p_damas, p_labo, p_van, p_truck, p_subway) > 0 THEN
        RETURN -4;
    END IF;
    RETURN NULL;
END $$;

-- The operator's words for a refusal code (the message rows of the new fare
-- scheme's saves).
CREATE OR REPLACE FUNCTION corv_fare_table_message(p_code integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_code
        WHEN -1 THEN E'이미 등록된 요금입니다. \n해당구간 요금에 실패하였습니다.'
        WHEN 0 THEN '아직 등록되지 않은 요금 타입입니다. 프로그램사에 문의 하세요.'
        WHEN -2 THEN '요금표를 수정할 권한이 없습니다.'
        WHEN -3 THEN '출발지와 도착지를 선택해 주세요.'
        WHEN -4 THEN '저장할 요금이 없습니다.'
        ELSE '요금을 저장하지 못했습니다.' END
$$;

-- Whether a fare type is one of the company's or of its head office's.
CREATE OR REPLACE FUNCTION corv_fare_type_known(p_company integer, p_type integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM new_cost_types t JOIN companies c ON c.company_id = p_company
                    WHERE t.type_id = p_type AND t.company_id IN (c.company_id, c.parent_code))
$$;

-- Whether a position is one of the session company's cost items.
CREATE OR REPLACE FUNCTION corv_fare_item_known(p_position integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT p_position >= 0
       AND p_position < (SELECT count(*) FROM cost_items i WHERE i.company_id = (corv_session()).company_id)
$$;

-- A new section fare keyed by dong ids; its id, or -1 when the section has
-- one already.
CREATE OR REPLACE FUNCTION corv_fare_table_insert_ids(
    p_company integer, p_type integer, p_biz integer,
    p_start_id integer, p_start text, p_start_sido text, p_start_sigungu text,
    p_dest_id integer, p_dest text, p_dest_sido text, p_dest_sigungu text,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_id integer;
BEGIN
    INSERT INTO fare_sections (company_id, by_id, fare_type, biz_id, start_dong_id, start_dong, start_sido,
                               start_sigungu, dest_dong_id, dest_dong, dest_sido, dest_sigungu, fare_auto,
                               fare_damas, fare_labo, fare_van, fare_truck, fare_subway, changed_by)
    VALUES (p_company, true, p_type, p_biz, p_start_id, corv_fit(COALESCE(p_start, ''), 39),
            corv_fit(COALESCE(p_start_sido, ''), 39), corv_fit(COALESCE(p_start_sigungu, ''), 39), p_dest_id,
            corv_fit(COALESCE(p_dest, ''), 39), corv_fit(COALESCE(p_dest_sido, ''), 39),
            corv_fit(COALESCE(p_dest_sigungu, ''), 39), p_auto, p_damas, p_labo, p_van, p_truck, p_subway,
            (corv_session()).user_id)
    ON CONFLICT DO NOTHING
    RETURNING fare_id INTO v_id;
    RETURN COALESCE(v_id, -1);
END $$;

-- The names of a section's dongs as the company registered them (for fares
-- keyed by dong ids that arrive without names).
CREATE OR REPLACE FUNCTION corv_fare_dong_name(p_company integer, p_dong_id integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT p.dong::text FROM user_places p JOIN companies c ON c.company_id = p_company
                      WHERE p.value2 = p_dong_id AND p.place_name = p.dong
                        AND p.company_id IN (c.company_id, c.parent_code)
                      ORDER BY p.company_id = p_company DESC LIMIT 1), '')
$$;

-- Sets the six amounts of a fare the session's head office keeps; 1, or 0
-- when there is no such fare.
CREATE OR REPLACE FUNCTION corv_fare_table_update(p_fare_id integer,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE fare_sections s SET fare_auto = p_auto, fare_damas = p_damas, fare_labo = p_labo, fare_van = p_van,
                               fare_truck = p_truck, fare_subway = p_subway,
                               changed_by = (corv_session()).user_id, changed = localtimestamp(0)
      FROM companies c
     WHERE s.fare_id = p_fare_id AND c.company_id = s.company_id AND c.parent_code = (corv_session()).parent_code;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;

-- A LIKE pattern for the names that begin with a text; NULL (nothing
-- matches) for a text longer than p_width characters.
CREATE OR REPLACE FUNCTION corv_fare_name_prefix(p_text text, p_width integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(p_text) <= p_width
                THEN replace(replace(replace(p_text, '\', '\\'), '%', '\%'), '_', '\_') || '%' END
$$;

-- A fare keyed by dong names (business client 0: a basic fare).
CREATE OR REPLACE FUNCTION corv_fare_table_insert_names(p_company integer, p_biz integer, p_start_id integer,
    p_start text, p_dest_id integer, p_dest text,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_code integer := corv_fare_table_refusal(p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
    v_start text := trim(COALESCE(p_start, ''));
    v_dest text := trim(COALESCE(p_dest, ''));
    v_id integer;
BEGIN
    IF v_code IS NOT NULL THEN
        RETURN v_code;
    END IF;
    IF v_start = '' OR v_dest = '' OR length(v_start) > 39 OR length(v_dest) > 39 THEN
        RETURN -3;
    END IF;
    IF corv_fare_by_id(p_company) THEN
        RETURN 0;
    END IF;
    INSERT INTO fare_sections (company_id, by_id, biz_id, start_dong_id, start_dong, dest_dong_id, dest_dong,
                               fare_auto, fare_damas, fare_labo, fare_van, fare_truck, fare_subway, changed_by)
    VALUES (p_company, false, p_biz, GREATEST(COALESCE(p_start_id, 0), 0), v_start,
            GREATEST(COALESCE(p_dest_id, 0), 0), v_dest, p_auto, p_damas, p_labo, p_van, p_truck, p_subway,
            (corv_session()).user_id)
    ON CONFLICT DO NOTHING
    RETURNING fare_id INTO v_id;
    RETURN COALESCE(v_id, -1);
END $$;

-- Deletes a fare of the session's head office; 1 when deleted.
CREATE OR REPLACE FUNCTION corv_fare_table_delete(p_fare_id integer, p_by_id boolean, p_type integer,
                                                  p_client boolean)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    DELETE FROM fare_sections s USING companies c
     WHERE s.fare_id = p_fare_id AND s.by_id = p_by_id AND (p_type IS NULL OR s.fare_type = p_type)
       AND (s.biz_id > 0) = p_client
       AND c.company_id = s.company_id AND c.parent_code = (corv_session()).parent_code;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;
