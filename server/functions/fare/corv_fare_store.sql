-- Stores the amount of one vehicle kind in a section fare, making the
-- section when it is new; the fare's id. The other vehicles keep theirs.
CREATE OR REPLACE FUNCTION corv_fare_store(
    p_company integer, p_by_id boolean, p_type integer, p_biz integer,
    p_start_id integer, p_start text, p_start_sido text, p_start_sigungu text,
    p_dest_id integer, p_dest text, p_dest_sido text, p_dest_sigungu text,
    p_car integer, p_fare integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_id integer;
    v_col text := CASE p_car WHEN 1 THEN 'damas' WHEN 2 THEN 'labo' WHEN 3 THEN 'van' WHEN 4 THEN 'subway'
                             WHEN 5 THEN 'truck' ELSE 'auto' END;
    v_user integer := (corv_session()).user_id;
BEGIN
    IF p_by_id THEN
        SELECT s.fare_id INTO v_id FROM fare_sections s
         WHERE s.company_id = p_company AND s.by_id AND s.fare_type = p_type AND s.biz_id = p_biz
           AND s.start_dong_id = p_start_id AND s.dest_dong_id = p_dest_id FOR UPDATE;
    ELSE
        SELECT s.fare_id INTO v_id FROM fare_sections s
         WHERE s.company_id = p_company AND NOT s.by_id AND s.biz_id = p_biz
           AND s.start_dong = p_start AND s.dest_dong = p_dest FOR UPDATE;
    END IF;
    IF v_id IS NULL THEN
        INSERT INTO fare_sections (company_id, by_id, fare_type, biz_id, start_dong_id, start_dong, start_sido,
                                   start_sigungu, dest_dong_id, dest_dong, dest_sido, dest_sigungu, changed_by)
        VALUES (p_company, p_by_id, p_type, p_biz, GREATEST(p_start_id, 0), COALESCE(p_start, ''),
                COALESCE(p_start_sido, ''), COALESCE(p_start_sigungu, ''), GREATEST(p_dest_id, 0),
                COALESCE(p_dest, ''), COALESCE(p_dest_sido, ''), COALESCE(p_dest_sigungu, ''), v_user)
        RETURNING fare_id INTO v_id;
    END IF;
    UPDATE fare_sections s SET
        fare_auto   = CASE WHEN v_col = 'auto'   THEN p_fare ELSE s.fare_auto END,
        fare_damas  = CASE WHEN v_col = 'damas'  THEN p_fare ELSE s.fare_damas END,
        fare_labo   = CASE WHEN v_col = 'labo'   THEN p_fare ELSE s.fare_labo END,
        fare_van    = CASE WHEN v_col = 'van'    THEN p_fare ELSE s.fare_van END,
        fare_truck  = CASE WHEN v_col = 'truck'  THEN p_fare ELSE s.fare_truck END,
        fare_subway = CASE WHEN v_col = 'subway' THEN p_fare ELSE s.fare_subway END,
        changed_by = v_user, changed = localtimestamp(0)
     WHERE s.fare_id = v_id;
    RETURN v_id;
END $$;

-- What a fare-table check answers for a section: the fare's id when another
-- amount is stored for the vehicle, 0 when that amount is stored already or
-- nothing is to be stored, -1 when none is stored.
CREATE OR REPLACE FUNCTION corv_fare_check(
    p_company integer, p_by_id boolean, p_type integer, p_biz integer,
    p_start_id integer, p_dest_id integer, p_start text, p_dest text, p_car integer, p_fare integer)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    s fare_sections;
BEGIN
    IF COALESCE(p_fare, 0) <= 0 THEN
        RETURN 0;
    END IF;
    IF p_by_id AND (p_start_id IS NOT NULL OR p_dest_id IS NOT NULL) THEN
        SELECT * INTO s FROM fare_sections f
         WHERE f.company_id = p_company AND f.by_id AND f.fare_type = p_type AND f.biz_id = p_biz
           AND f.start_dong_id = p_start_id AND f.dest_dong_id = p_dest_id;
    ELSE
        SELECT * INTO s FROM fare_sections f
         WHERE f.company_id = p_company AND f.by_id = p_by_id AND f.fare_type = p_type AND f.biz_id = p_biz
           AND f.start_dong = COALESCE(p_start, '') AND f.dest_dong = COALESCE(p_dest, '')
         ORDER BY f.fare_id LIMIT 1;
    END IF;
    IF NOT FOUND OR corv_fare_amount(s, p_car) = 0 THEN
        RETURN -1;
    END IF;
    IF corv_fare_amount(s, p_car) = p_fare THEN
        RETURN 0;
    END IF;
    RETURN s.fare_id;
END $$;
