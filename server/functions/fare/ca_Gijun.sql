-- Base districts (base_dongs) over the region tree (region_dongs). A base
-- district row: its code, province, city, dong, the fare type and the
-- number of dongs registered under it; a member row: the dong's code,
-- names, the fare type and its base code.

-- The companies of the session's head office whose fare types and base
-- districts the operator may set: each of them, on either fare scheme.
CREATE OR REPLACE FUNCTION ca_GetPriceCom(p_company integer)
RETURNS TABLE (company_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.company_id, left(c.name, 79)::text FROM companies c
     WHERE c.parent_code = corv_session_parent() AND NOT c.deleted ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetPriceCom(integer) TO corvantis;

-- The tree in order: each province, then each of its cities followed by
-- its dongs (dongs without a city right after their province).
CREATE OR REPLACE FUNCTION ca_DongData()
RETURNS TABLE (sido text, sigungu text, dong text, code integer, value5 integer, value6 integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT d.sido::text, d.sigungu::text, d.dong::text, d.code, 0, 0 FROM region_dongs d
     ORDER BY d.sido COLLATE "C", d.sigungu COLLATE "C", d.dong COLLATE "C", d.code
$$;
GRANT EXECUTE ON FUNCTION ca_DongData() TO corvantis;

CREATE OR REPLACE FUNCTION ca_GijunGet(p_company integer, p_type integer)
RETURNS TABLE (code integer, sido text, sigungu text, dong text, fare_type integer, members integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT b.base_code, COALESCE(d.sido, '')::text, COALESCE(d.sigungu, '')::text, COALESCE(d.dong, '')::text,
           p_type, count(*)::integer
      FROM base_dongs b LEFT JOIN region_dongs d ON d.code = b.base_code
     WHERE b.company_id = p_company AND b.fare_type = p_type
     GROUP BY b.base_code, d.sido, d.sigungu, d.dong
     ORDER BY d.sido COLLATE "C", d.sigungu COLLATE "C", d.dong COLLATE "C", b.base_code
$$;
GRANT EXECUTE ON FUNCTION ca_GijunGet(integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GijunDetailGet(p_company integer, p_type integer, p_base integer)
RETURNS TABLE (code integer, sido text, sigungu text, dong text, fare_type integer, base_code integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT b.dong_code, COALESCE(d.sido, '')::text, COALESCE(d.sigungu, '')::text, COALESCE(d.dong, '')::text,
           p_type, b.base_code
      FROM base_dongs b LEFT JOIN region_dongs d ON d.code = b.dong_code
     WHERE b.company_id = p_company AND b.fare_type = p_type AND b.base_code = p_base
     ORDER BY d.sido COLLATE "C", d.sigungu COLLATE "C", d.dong COLLATE "C", b.dong_code
$$;
GRANT EXECUTE ON FUNCTION ca_GijunDetailGet(integer, integer, integer) TO corvantis;

-- Registers a dong under a base dong for a company's fare type (a dong
-- registered before moves to the new base). One row: what the operator is
-- told, whether it was registered or why not.
CREATE OR REPLACE FUNCTION ca_GijunSet(p_company integer, p_type integer, p_base integer, p_dong integer)
RETURNS TABLE (message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_base region_dongs;
    v_dong region_dongs;
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN QUERY SELECT '요금표를 수정할 권한이 없습니다.'::text;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM new_cost_types t WHERE t.type_id = p_type AND t.company_id = p_company) THEN
        RETURN QUERY SELECT '이 회사의 요금 타입이 아닙니다.'::text;
        RETURN;
    END IF;
    SELECT * INTO v_base FROM region_dongs d WHERE d.code = p_base AND d.code >= 10000;
    IF NOT FOUND THEN
        RETURN QUERY SELECT '기준동을 선택해 주세요.'::text;
        RETURN;
    END IF;
    SELECT * INTO v_dong FROM region_dongs d WHERE d.code = p_dong AND d.code >= 10000;
    IF NOT FOUND THEN
        RETURN QUERY SELECT '등록할 수 없는 동입니다.'::text;
        RETURN;
    END IF;
    INSERT INTO base_dongs AS b (company_id, fare_type, dong_code, base_code, changed_by)
    VALUES (p_company, p_type, p_dong, p_base, v_session.user_id)
    ON CONFLICT (company_id, fare_type, dong_code) DO UPDATE
       SET base_code = EXCLUDED.base_code, changed_by = EXCLUDED.changed_by, changed = localtimestamp(0);
    RETURN QUERY SELECT format('%s: 기준동 %s(으)로 등록하였습니다.',
                               concat_ws(' ', NULLIF(v_dong.sido, ''), NULLIF(v_dong.sigungu, ''), v_dong.dong),
                               v_base.dong);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GijunSet(integer, integer, integer, integer) TO corvantis;

-- The code whose section fares price a dong: its base dong for the
-- company's fare type, else the dong itself.
CREATE OR REPLACE FUNCTION corv_fare_base_dong(p_company integer, p_type integer, p_dong integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT b.base_code FROM base_dongs b
                      WHERE b.company_id = p_company AND b.fare_type = p_type AND b.dong_code = p_dong), p_dong)
$$;
