-- The fare table editor's searches. Fares keyed by dong ids come in the
-- 14-column layout: row key (the fare's id, the client's id for a client
-- fare), company, fare type, start id and name, destination id and name, the
-- six amounts, origin (1 a basic fare, 2 a client's own fare). Fares keyed by
-- dong names come in the 11-column layout: id, kind text (the client's name,
-- or 기본), the client's phone, start, destination, the six amounts. A dong
-- id of 0 and an empty name match every section.

CREATE OR REPLACE FUNCTION corv_fare_table_ids(p_company integer, p_type integer, p_biz integer,
                                               p_start_id integer, p_dest_id integer)
RETURNS TABLE (row_key integer, company_id integer, fare_type integer, start_id integer, start_name varchar(39),
               dest_id integer, dest_name varchar(39), fare_auto integer, fare_damas integer, fare_labo integer,
               fare_van integer, fare_truck integer, fare_subway integer, origin integer)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN s.biz_id > 0 THEN s.biz_id ELSE s.fare_id END, s.company_id, s.fare_type, s.start_dong_id,
           s.start_dong, s.dest_dong_id, s.dest_dong, s.fare_auto, s.fare_damas, s.fare_labo, s.fare_van,
           s.fare_truck, s.fare_subway, CASE WHEN s.biz_id > 0 THEN 2 ELSE 1 END
      FROM fare_sections s
     WHERE s.company_id = p_company AND s.by_id AND s.biz_id = GREATEST(p_biz, 0)
       AND (p_biz > 0 OR s.fare_type = p_type)
       AND (COALESCE(p_start_id, 0) = 0 OR s.start_dong_id = p_start_id)
       AND (COALESCE(p_dest_id, 0) = 0 OR s.dest_dong_id = p_dest_id)
     ORDER BY s.start_dong, s.dest_dong, s.fare_id
$$;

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
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT s.fare_id,
           CASE WHEN s.biz_id > 0 THEN COALESCE(left(b.name, 39), '') ELSE '기본' END::varchar(39),
           COALESCE(left(b.tel, 39), '')::varchar(39),
           s.start_dong, s.dest_dong, s.fare_auto, s.fare_damas, s.fare_labo, s.fare_van, s.fare_truck,
           s.fare_subway
      FROM fare_sections s
      LEFT JOIN biz_clients b ON b.biz_id = s.biz_id AND s.biz_id > 0
     WHERE s.company_id = p_company AND NOT s.by_id
       AND s.biz_id = CASE WHEN p_mode = 1 THEN GREATEST(p_biz, 0) ELSE 0 END
       AND (p_mode <> 1 OR p_biz > 0)
       AND (COALESCE(p_start, '') = '' OR s.start_dong LIKE corv_fare_name_prefix(p_start, 39))
       AND (COALESCE(p_dest, '') = '' OR s.dest_dong LIKE corv_fare_name_prefix(p_dest, 39))
     ORDER BY s.start_dong, s.dest_dong, s.fare_id
$$;
GRANT EXECUTE ON FUNCTION ca_CostTable4(integer, integer, integer, text, text) TO corvantis;
