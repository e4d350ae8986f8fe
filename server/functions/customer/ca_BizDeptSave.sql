-- Adds (department id 0) or changes a department of a business client with
-- its spending limit: limit mode 0 counts per month from day reference_day
-- (1-31), mode 1 per week from weekday reference_day (1 Sunday - 7
-- Saturday). One row: the department's id (below 0 a refusal) and the
-- message the operator is shown.
CREATE OR REPLACE FUNCTION ca_BizDeptSave(
    p_dept integer, p_company integer, p_biz integer, p_name text, p_limit integer, p_ref_day integer,
    p_mode integer, p_user integer)
RETURNS TABLE (result integer, message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_name text := btrim(coalesce(p_name, ''));
    v_id integer;
BEGIN
    PERFORM corv_check_operator(p_user);
    PERFORM corv_check_own_company(p_company);
    IF v_name = '' THEN
        RETURN QUERY SELECT -1, '부서명을 입력하세요!'::text;
        RETURN;
    END IF;
    IF length(v_name) > 39 THEN
        RETURN QUERY SELECT -1, '부서명이 너무 깁니다.'::text;
        RETURN;
    END IF;
    IF p_limit IS NULL OR p_limit < 0 THEN
        RETURN QUERY SELECT -2, '제한 금액이 올바르지 않습니다.'::text;
        RETURN;
    END IF;
    IF p_mode NOT IN (0, 1) OR p_ref_day IS NULL OR p_ref_day < 1 OR p_ref_day > 31
       OR (p_mode = 1 AND p_ref_day > 7) THEN
        RETURN QUERY SELECT -2, '제한 기준일을 선택하세요.'::text;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM biz_departments d
                WHERE d.company_id = p_company AND d.biz_id = p_biz AND d.name = v_name
                  AND d.dept_id <> p_dept) THEN
        RETURN QUERY SELECT -3, '이미 등록된 부서명입니다.'::text;
        RETURN;
    END IF;
    IF p_dept = 0 THEN
        INSERT INTO biz_departments (company_id, biz_id, name, limit_amount, limit_mode, reference_day)
        VALUES (p_company, p_biz, v_name, p_limit, p_mode, p_ref_day)
        RETURNING dept_id INTO v_id;
        RETURN QUERY SELECT v_id, '등록되었습니다.'::text;
        RETURN;
    END IF;
    UPDATE biz_departments d
       SET name = v_name, limit_amount = p_limit, limit_mode = p_mode, reference_day = p_ref_day
     WHERE d.dept_id = p_dept AND d.company_id = p_company AND d.biz_id = p_biz
    RETURNING d.dept_id INTO v_id;
    IF v_id IS NULL THEN
        RETURN QUERY SELECT -4, '부서 정보를 찾을 수 없습니다.'::text;
    ELSE
        RETURN QUERY SELECT v_id, '수정되었습니다.'::text;
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BizDeptSave(integer, integer, integer, text, integer, integer, integer, integer)
    TO corvantis;
