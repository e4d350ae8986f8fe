-- The nine cancel-reason texts of a company: its own row, else its head
-- office's, else the usual texts. Always one row.
CREATE OR REPLACE FUNCTION ca_InitCancel(p_company integer)
RETURNS TABLE (r1 text, r2 text, r3 text, r4 text, r5 text, r6 text, r7 text, r8 text, r9 text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT x.reason1, x.reason2, x.reason3, x.reason4, x.reason5,
           x.reason6, x.reason7, x.reason8, x.reason9
      FROM (SELECT 0 AS pick, cr.reason1::text, cr.reason2::text, cr.reason3::text,
                   cr.reason4::text, cr.reason5::text, cr.reason6::text, cr.reason7::text,
                   cr.reason8::text, cr.reason9::text
              FROM cancel_reasons cr WHERE cr.company_id = p_company
            UNION ALL
            SELECT 1, cr.reason1, cr.reason2, cr.reason3, cr.reason4, cr.reason5,
                   cr.reason6, cr.reason7, cr.reason8, cr.reason9
              FROM cancel_reasons cr
              JOIN companies c ON c.company_id = p_company AND cr.company_id = c.parent_code
            UNION ALL
            SELECT 2, '고객 취소', '기사 미배차', '중복 접수', '요금 불만', '시간 지연',
                   '물품 문제', '주소 오류', '연락 두절', '타사 이용') x
     ORDER BY x.pick
     LIMIT 1
$$;
GRANT EXECUTE ON FUNCTION ca_InitCancel(integer) TO corvantis;
