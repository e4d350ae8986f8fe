-- Demo: one day of orders of the office 1000 (head office) and its branch
-- 1001, with shared orders of two other companies (2000, 2001). Times run
-- from the start of today up to now; reservations lie ahead.
INSERT INTO tbOrderOwnCompany (company_code, own_company_id) VALUES (1000, 1001), (1001, 1000)
ON CONFLICT DO NOTHING;

WITH g AS (
    SELECT n,
           -- states spread as on a working day: mostly done, some on the road
           CASE WHEN (n * 37) % 100 < 5  THEN 0
                WHEN (n * 37) % 100 < 10 THEN 1
                WHEN (n * 37) % 100 < 22 THEN 2
                WHEN (n * 37) % 100 < 32 THEN 3
                WHEN (n * 37) % 100 < 44 THEN 4
                WHEN (n * 37) % 100 < 52 THEN 5
                WHEN (n * 37) % 100 < 87 THEN 6
                WHEN (n * 37) % 100 < 95 THEN 7
                WHEN (n * 37) % 100 < 98 THEN 8
                ELSE 9 END AS st,
           CASE WHEN n % 10 < 6 THEN 1000 WHEN n % 10 < 8 THEN 1001 WHEN n % 10 < 9 THEN 2000 ELSE 2001 END AS co,
           date_trunc('day', localtimestamp(0))
             + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * (n / 330.0) AS reg
      FROM generate_series(1, 320) n
), p AS (
    SELECT g.*,
           (ARRAY['서울','서울','서울','경기','인천'])[1 + n % 5] AS s_sido,
           (ARRAY['강남구','서초구','마포구','성남시 분당구','남동구'])[1 + n % 5] AS s_sigungu,
           (ARRAY['역삼동','서초동','합정동','정자동','구월동'])[1 + n % 5] AS s_dong,
           (ARRAY['서울','서울','경기','서울','인천'])[1 + (n * 7) % 5] AS d_sido,
           (ARRAY['종로구','송파구','수원시 팔달구','영등포구','연수구'])[1 + (n * 7) % 5] AS d_sigungu,
           (ARRAY['관철동','잠실동','인계동','여의도동','송도동'])[1 + (n * 7) % 5] AS d_dong,
           (ARRAY['김민수','이서연','박지훈','최유진','정우성','한지민','오세훈','윤아름'])[1 + n % 8] AS cname,
           (ARRAY['(주)한빛상사','미래디자인','동해물산','서울인쇄','푸른약국','대한법무사'])[1 + n % 6] AS sname,
           (ARRAY['그린꽃집','하늘회계','새솔건축','중앙병원','별빛카페','바른법률'])[1 + (n * 5) % 6] AS dname,
           10000 + (n % 20) * 1000 AS basic,
           CASE WHEN n % 4 = 0 THEN 3000 ELSE 0 END AS addf,
           CASE WHEN n % 9 = 0 THEN 1000 ELSE 0 END AS disc
      FROM g
)
INSERT INTO tbOrder (
    company_id, receiver, customer_id, rider_id,
    start_name, start_dept, start_person, start_place, start_phone, start_guide,
    dest_name, dest_dept, dest_person, dest_place, dest_phone, dest_guide,
    customer_memo, remark, reserve_release_min, reserve_to_wait, pay_kind, car_kind, truck_ton,
    trip_kind, express, share_kind, basic_fare, add_fare, discount, consign_fare, total_fare,
    customer_charge, dt_register, dt_reserve, dt_receive, dt_baecha, dt_run, dt_complete, dt_pickup,
    state, state_detail, customer_phone, customer_name, customer_dept, customer_person,
    via_route, commission_amount, start_x, start_y, dest_x, dest_y, transfer_kind, surcharge_kind,
    start_no1, dest_no1, customer_bill, cutoff_company_id, biz_id, intake_kind, fetch_back, other_region,
    credit_kind, no_commission, start_phone2, dest_phone2, rider_no, baecha_group_id,
    baecha_group_name, distance, baecha_distance, rider_company_id, start_dong_id, dest_dong_id,
    start_customer_id, dest_customer_id, happy_call_phone, fare_type, pass_company_id,
    auto_share, card_result, partner_share, truck_body, load_kind, truck_weight,
    start_sido, start_sigungu, start_dong, dest_sido, dest_sigungu, dest_dong, invoice_kind, use_count,
    changed_at)
SELECT
    co, (ARRAY['상담원1','상담원2','상담원3'])[1 + n % 3], 50000 + n % 90,
    CASE WHEN st BETWEEN 3 AND 6 THEN 500 + n % 40 ELSE 0 END,
    sname, CASE WHEN n % 3 = 0 THEN '총무팀' ELSE '' END, cname,
    s_sido || ' ' || s_sigungu || ' ' || s_dong, '02-' || (3000 + n % 900) || '-' || lpad((n * 13 % 10000)::text, 4, '0'),
    CASE WHEN n % 4 = 0 THEN '1층 안내데스크에 맡겨 주세요' ELSE '' END,
    dname, CASE WHEN n % 5 = 0 THEN '경리부' ELSE '' END, (ARRAY['강대리','문과장','서실장','노팀장'])[1 + n % 4],
    d_sido || ' ' || d_sigungu || ' ' || d_dong, '031-' || (200 + n % 700) || '-' || lpad((n * 29 % 10000)::text, 4, '0'),
    CASE WHEN n % 6 = 0 THEN '정문 경비실 옆' ELSE '' END,
    CASE WHEN n % 7 = 0 THEN '단골 고객, 빠른 배차 요망' ELSE '' END,
    CASE WHEN n % 5 = 0 THEN '서류 봉투 2개' WHEN n % 5 = 1 THEN '파손 주의' ELSE '' END,
    CASE WHEN st = 1 THEN 30 ELSE 0 END, CASE WHEN st = 1 AND n % 2 = 0 THEN 1 ELSE 0 END,
    (ARRAY[0, 1, 2, 3, 5])[1 + n % 5], (n % 6), CASE WHEN n % 6 = 5 THEN n % 8 ELSE 0 END,
    CASE WHEN n % 8 = 0 THEN 1 ELSE 0 END, CASE WHEN n % 11 = 0 THEN 1 ELSE 0 END,
    CASE WHEN co IN (1000, 1001) THEN (n % 3) ELSE 1 + n % 7 END,
    basic, addf, disc, 0, basic + addf - disc,
    CASE WHEN n % 10 = 3 THEN basic + addf - disc ELSE 0 END,
    reg,
    CASE WHEN st = 1 THEN localtimestamp(0) + (1 + n % 5) * interval '1 hour' END,
    CASE WHEN st <> 0 THEN reg + interval '1 minute' END,
    CASE WHEN st BETWEEN 3 AND 6 THEN least(localtimestamp(0), reg + (3 + n % 8) * interval '1 minute') END,
    CASE WHEN st BETWEEN 4 AND 6 THEN least(localtimestamp(0), reg + (10 + n % 8) * interval '1 minute') END,
    CASE WHEN st = 6 THEN least(localtimestamp(0), reg + (45 + n % 30) * interval '1 minute') END,
    CASE WHEN st IN (5, 6) THEN least(localtimestamp(0), reg + (20 + n % 10) * interval '1 minute') END,
    st, CASE WHEN st = 7 THEN n % 10 WHEN st = 8 THEN 1 + n % 2 ELSE 0 END,
    '010-' || (2000 + n * 7 % 8000) || '-' || lpad((n * 31 % 10000)::text, 4, '0'), cname,
    CASE WHEN n % 3 = 0 THEN '총무팀' ELSE '' END, cname,
    CASE WHEN n % 12 = 0 THEN '강남역 경유' ELSE '' END,
    CASE WHEN n % 13 = 0 THEN 2000 ELSE 0 END,
    302000 + (n * 97) % 20000, 545000 + (n * 53) % 15000, 300000 + (n * 71) % 25000, 540000 + (n * 89) % 20000,
    0, CASE WHEN n % 4 = 0 THEN 1 ELSE 0 END, CASE WHEN n % 3 = 0 THEN 12 ELSE 0 END, 0,
    n % 10 = 3, co, CASE WHEN n % 10 = 3 THEN 900 + n % 5 ELSE 0 END, n % 5,
    n % 17 = 0, n % 19 = 0, CASE WHEN (ARRAY[0, 1, 2, 3, 5])[1 + n % 5] = 2 THEN 1 + n % 3 ELSE 0 END,
    n % 13 = 0, '', '',
    CASE WHEN st BETWEEN 3 AND 6 THEN 1 + n % 40 ELSE 0 END,
    CASE WHEN n % 4 = 0 THEN -1 ELSE 1 + n % 3 END,
    CASE WHEN n % 4 = 0 THEN '' ELSE (ARRAY['강남배차','강북배차','경기배차'])[1 + n % 3] END,
    3 + n % 25, CASE WHEN st BETWEEN 3 AND 6 THEN 1 + n % 6 ELSE 0 END,
    CASE WHEN st BETWEEN 3 AND 6 THEN co ELSE 0 END,
    1168000000 + n % 50, 1111000000 + n % 50, 0, 0,
    CASE WHEN n % 15 = 0 THEN '010-5555-' || lpad(n::text, 4, '0') ELSE '' END, 0, 0,
    CASE WHEN n % 9 = 0 THEN 1 ELSE 0 END,
    CASE WHEN (ARRAY[0, 1, 2, 3, 5])[1 + n % 5] = 5 THEN 100 ELSE 0 END,
    CASE WHEN n % 21 = 0 THEN 1 ELSE 0 END,
    CASE WHEN n % 6 = 5 THEN 1 + n % 4 ELSE 0 END, CASE WHEN n % 6 = 5 THEN n % 2 ELSE 0 END,
    CASE WHEN n % 6 = 5 THEN 1 + n % 5 ELSE 0 END,
    s_sido, s_sigungu, s_dong, d_sido, d_sigungu, d_dong, 0, 1 + n % 60,
    least(localtimestamp(3), reg + interval '1 hour')
FROM p
ORDER BY n;
