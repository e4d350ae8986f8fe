-- The fare table editor's searches. Fares keyed by dong ids come in the
-- 14-column layout: row key (the fare's id, the client's id for a client
-- fare), company, fare type, start id and name, destination id and name, the
-- six amounts, origin (1 a basic fare, 2 a client's own fare). Fares keyed by
-- dong names come in the 11-column layout: id, kind text (the client's name,
-- or 기본), the client's phone, start, destination, the six amounts. A dong
-- id of 0 and an empty name match every section.

-- The rows of the 14-column layout for fares by their ids.
CREATE OR REPLACE FUNCTION corv_fare_table_id_rows(p_ids integer[])
RETURNS TABLE (row_key integer, company_id integer, fare_type integer, start_id integer, start_name varchar(39),
               dest_id integer, dest_name varchar(39), fare_auto integer, fare_damas integer, fare_labo integer,
               fare_van integer, fare_truck integer, fare_subway integer, origin integer)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN s.biz_id > 0 THEN s.biz_id ELSE s.fare_id END, s.company_id, s.fare_type, s.start_dong_id,
           s.start_dong, s.dest_dong_id, s.dest_dong, s.fare_auto, s.fare_damas, s.fare_labo, s.fare_van,
           s.fare_truck, s.fare_subway, CASE WHEN s.biz_id > 0 THEN 2 ELSE 1 END
      FROM fare_sections s
     WHERE s.fare_id = ANY (p_ids)
     ORDER BY s.start_dong, s.dest_dong, s.fare_id
$$;

CREATE OR REPLACE FUNCTION corv_fare_table_ids(p_company integer, p_type integer, p_biz integer,
                                               p_start_id integer, p_dest_id integer)
RETURNS TABLE (row_key integer, company_id integer, fare_type integer, start_id integer, start_name varchar(39),
               dest_id integer, dest_name varchar(39), fare_auto integer, fare_damas integer, fare_labo integer,
               fare_van integer, fare_truck integer, fare_subway integer, origin integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    -- a client's fares carry no fare type
    v_type integer := CASE WHEN p_biz > 0 THEN 0 ELSE p_type END;
    v_biz integer := GREATEST(COALESCE(p_biz, 0), 0);
    v_start integer := COALESCE(p_start_id, 0);
    v_dest integer := COALESCE(p_dest_id, 0);
BEGIN
    -- One statement per given key, so that each plan keeps to the section index.
    IF v_start <> 0 AND v_dest <> 0 THEN
        RETURN QUERY SELECT * FROM corv_fare_table_id_rows(ARRAY(
            SELECT s.fare_id FROM fare_sections s
             WHERE s.company_id = p_company AND s.by_id AND s.fare_type = v_type AND s.biz_id = v_biz
               AND s.start_dong_id = v_start AND s.dest_dong_id = v_dest));
    ELSIF v_start <> 0 THEN
        RETURN QUERY SELECT * FROM corv_fare_table_id_rows(ARRAY(
            SELECT s.fare_id FROM fare_sections s
             WHERE s.company_id = p_company AND s.by_id AND s.fare_type = v_type AND s.biz_id = v_biz
               AND s.start_dong_id = v_start));
    ELSIF v_dest <> 0 THEN
        RETURN QUERY SELECT * FROM corv_fare_table_id_rows(ARRAY(
            SELECT s.fare_id FROM fare_sections s
             WHERE s.company_id = p_company AND s.by_id AND s.fare_type = v_type AND s.biz_id = v_biz
               AND s.dest_dong_id = v_dest));
    ELSE
        RETURN QUERY SELECT * FROM corv_fare_table_id_rows(ARRAY(
            SELECT s.fare_id FROM fare_sections s
             WHERE s.company_id = p_company AND s.by_id AND s.fare_type = v_type AND s.biz_id = v_biz));
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

-- Fares of a cost-item login (fare type = the cost item's position), in the
-- layout of the chosen company's scheme.
CREATE OR REPLACE FUNCTION ca_CostTableEx2_np(p_biz integer, p_position integer, p_company integer,
                                              p_start_id integer, p_dest_id integer)
RETURNS TABLE (row_key integer, company_id integer, fare_type integer, start_id integer, start_name varchar(39),
               dest_id integer, dest_name varchar(39), fare_auto integer, fare_damas integer, fare_labo integer,
               fare_van integer, fare_truck integer, fare_subway integer, origin integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT * FROM corv_fare_table_ids(p_company, p_position, p_biz, p_start_id, p_dest_id)
$$;
GRANT EXECUTE ON FUNCTION ca_CostTableEx2_np(integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_CostTableEx2_txt(p_biz integer, p_position integer, p_company integer,
                                               p_start_id integer, p_dest_id integer)
RETURNS TABLE (fare_id integer, kind_text varchar(39), phone varchar(39), start_name varchar(39),
               dest_name varchar(39), fare_auto integer, fare_damas integer, fare_labo integer, fare_van integer,
               fare_truck integer, fare_subway integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT s.row_key, '기본'::varchar(39), ''::varchar(39), s.start_name, s.dest_name, s.fare_auto, s.fare_damas,
           s.fare_labo, s.fare_van, s.fare_truck, s.fare_subway
      FROM corv_fare_table_ids(p_company, p_position, p_biz, p_start_id, p_dest_id) s
$$;
GRANT EXECUTE ON FUNCTION ca_CostTableEx2_txt(integer, integer, integer, integer, integer) TO corvantis;

-- Basic fares of a fare type of a company of the new fare scheme.
CREATE OR REPLACE FUNCTION ca_PriceGet(p_company integer, p_type integer, p_start_id integer, p_dest_id integer)
RETURNS TABLE (row_key integer, company_id integer, fare_type integer, start_id integer, start_name varchar(39),
               dest_id integer, dest_name varchar(39), fare_auto integer, fare_damas integer, fare_labo integer,
               fare_van integer, fare_truck integer, fare_subway integer, origin integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT * FROM corv_fare_table_ids(p_company, p_type, 0, p_start_id, p_dest_id)
$$;
GRANT EXECUTE ON FUNCTION ca_PriceGet(integer, integer, integer, integer) TO corvantis;

-- A business client's fares there.
CREATE OR REPLACE FUNCTION ca_PriceBizGet(p_company integer, p_biz integer, p_start_id integer, p_dest_id integer)
RETURNS TABLE (row_key integer, company_id integer, fare_type integer, start_id integer, start_name varchar(39),
               dest_id integer, dest_name varchar(39), fare_auto integer, fare_damas integer, fare_labo integer,
               fare_van integer, fare_truck integer, fare_subway integer, origin integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT * FROM corv_fare_table_ids(p_company, 0, p_biz, p_start_id, p_dest_id) WHERE p_biz > 0
$$;
GRANT EXECUTE ON FUNCTION ca_PriceBizGet(integer, integer, integer, integer) TO corvantis;

-- Fares keyed by dong names: the basic fares (mode 0) or the client's
-- (mode 1); a name matches the dongs it begins.
CREATE OR REPLACE FUNCTION ca_CostTable4(p_biz integer, p_mode integer, p_company integer, p_start text,
                                         p_dest text)
RETURNS TABLE (fare_id integer, kind_text varchar(39), phone varchar(39), start_name varchar(39),
               dest_name varchar(39), fare_auto integer, fare_damas integer, fare_labo integer, fare_van integer,
               fare_truck integer, fare_subway integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_biz integer := CASE WHEN p_mode = 1 THEN GREATEST(COALESCE(p_biz, 0), 0) ELSE 0 END;
    v_start text := COALESCE(p_start, '');
    v_dest text := COALESCE(p_dest, '');
    v_ids integer[];
BEGIN
    IF p_mode = 1 AND v_biz = 0 OR length(v_start) > 39 OR length(v_dest) > 39 THEN
        RETURN;
    END IF;
    -- The names that begin with a text lie between it and it followed by the
    -- last character (byte order, as the index keeps them).
    IF v_start <> '' THEN
        v_ids := ARRAY(SELECT s.fare_id FROM fare_sections s
                        WHERE s.company_id = p_company AND NOT s.by_id AND s.biz_id = v_biz
                          AND s.start_dong COLLATE "C" >= v_start
                          AND s.start_dong COLLATE "C" < v_start || chr(1114111)
                          AND (v_dest = '' OR s.dest_dong LIKE corv_fare_name_prefix(v_dest, 39)));
    ELSE
        v_ids := ARRAY(SELECT s.fare_id FROM fare_sections s
                        WHERE s.company_id = p_company AND NOT s.by_id AND s.biz_id = v_biz
                          AND (v_dest = '' OR s.dest_dong LIKE corv_fare_name_prefix(v_dest, 39)));
    END IF;
    RETURN QUERY
    SELECT s.fare_id,
           CASE WHEN s.biz_id > 0 THEN COALESCE(left(b.name, 39), '') ELSE '기본' END::varchar(39),
           COALESCE(left(b.tel, 39), '')::varchar(39),
           s.start_dong, s.dest_dong, s.fare_auto, s.fare_damas, s.fare_labo, s.fare_van, s.fare_truck,
           s.fare_subway
      FROM fare_sections s
      LEFT JOIN biz_clients b ON b.biz_id = s.biz_id AND s.biz_id > 0
     WHERE s.fare_id = ANY (v_ids)
       AND (v_start = '' OR s.start_dong LIKE corv_fare_name_prefix(v_start, 39))
     ORDER BY s.start_dong, s.dest_dong, s.fare_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CostTable4(integer, integer, integer, text, text) TO corvantis;
