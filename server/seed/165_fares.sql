-- Demo office: section fares between the dongs of the demo area for every
-- vehicle, business-client fares, distance fares, customer discounts and the
-- operators who may change fares.

UPDATE operators SET right_fare_table = true WHERE login_id IN ('demo', 'hb_gangnam', 'nuri_admin');
UPDATE new_cost_types SET memo = '기본 구간요금', registered = '2026-01-05 09:00' WHERE name = '기본요금';
UPDATE new_cost_types SET memo = '거리 기준', registered = '2026-02-10 14:30' WHERE name = '거리요금';

CREATE TEMPORARY TABLE demo_dong_list (n serial, sido text, sigungu text, dong text);
INSERT INTO demo_dong_list (sido, sigungu, dong) VALUES
 ('서울', '종로구', '청운동'), ('서울', '종로구', '사직동'), ('서울', '종로구', '삼청동'), ('서울', '종로구', '혜화동'),
 ('서울', '중구', '소공동'), ('서울', '중구', '회현동'), ('서울', '중구', '명동'), ('서울', '중구', '필동'),
 ('서울', '중구', '태평로1가'), ('서울', '용산구', '후암동'), ('서울', '용산구', '이태원동'), ('서울', '용산구', '한남동'),
 ('서울', '성동구', '왕십리동'), ('서울', '성동구', '성수동1가'), ('서울', '광진구', '화양동'), ('서울', '광진구', '구의동'),
 ('서울', '동대문구', '회기동'), ('서울', '동대문구', '청량리동'), ('서울', '중랑구', '면목동'), ('서울', '성북구', '돈암동'),
 ('서울', '강북구', '수유동'), ('서울', '도봉구', '쌍문동'), ('서울', '노원구', '상계동'), ('서울', '은평구', '불광동'),
 ('서울', '서대문구', '신촌동'), ('서울', '서대문구', '연희동'), ('서울', '마포구', '서교동'), ('서울', '마포구', '합정동'),
 ('서울', '마포구', '공덕동'), ('서울', '양천구', '목동'), ('서울', '강서구', '화곡동'), ('서울', '강서구', '등촌동'),
 ('서울', '구로구', '구로동'), ('서울', '금천구', '가산동'), ('서울', '영등포구', '여의도동'), ('서울', '영등포구', '문래동'),
 ('서울', '동작구', '노량진동'), ('서울', '동작구', '사당동'), ('서울', '관악구', '신림동'), ('서울', '관악구', '봉천동'),
 ('서울', '서초구', '서초동'), ('서울', '서초구', '반포동'), ('서울', '서초구', '방배동'), ('서울', '강남구', '역삼동'),
 ('서울', '강남구', '삼성동'), ('서울', '강남구', '논현동'), ('서울', '강남구', '압구정동'), ('서울', '강남구', '대치동'),
 ('서울', '송파구', '잠실동'), ('서울', '송파구', '가락동'), ('서울', '송파구', '문정동'), ('서울', '강동구', '천호동'),
 ('서울', '강동구', '길동'), ('경기', '성남시', '정자동'), ('경기', '성남시', '서현동'), ('경기', '고양시', '백석동'),
 ('경기', '부천시', '중동'), ('경기', '안양시', '평촌동'), ('경기', '수원시', '인계동'), ('경기', '하남시', '풍산동');

-- Every ordered pair of dongs, priced by how far apart the list puts them.
CREATE TEMPORARY TABLE demo_pairs AS
SELECT a.n AS a_n, a.sido AS a_sido, a.sigungu AS a_sigungu, a.dong AS a_dong,
       b.n AS b_n, b.sido AS b_sido, b.sigungu AS b_sigungu, b.dong AS b_dong,
       8000 + 500 * abs(a.n - b.n) + CASE WHEN a.sido <> b.sido THEN 5000 ELSE 0 END AS base
  FROM demo_dong_list a CROSS JOIN demo_dong_list b;

-- 한빛 (dong names): basic fares of both companies.
INSERT INTO fare_sections (company_id, by_id, start_dong_id, start_dong, start_sido, start_sigungu, dest_dong_id,
    dest_dong, dest_sido, dest_sigungu, fare_auto, fare_damas, fare_labo, fare_van, fare_truck, fare_subway)
SELECT c.company_id, false, 10000 + p.a_n, p.a_dong, p.a_sido, p.a_sigungu, 10000 + p.b_n, p.b_dong, p.b_sido,
       p.b_sigungu, p.base + c.plus, p.base * 2 + c.plus, p.base * 2 + 5000 + c.plus, p.base * 3 + c.plus,
       p.base * 4 + c.plus, p.base + 2000 + c.plus
  FROM demo_pairs p CROSS JOIN (VALUES (1000, 0), (1001, 1000)) AS c (company_id, plus);

-- 누리 (new fare scheme, dong ids): the basic fare type of the head office.
INSERT INTO fare_sections (company_id, by_id, fare_type, start_dong_id, start_dong, start_sido, start_sigungu,
    dest_dong_id, dest_dong, dest_sido, dest_sigungu, fare_auto, fare_damas, fare_labo, fare_van, fare_truck,
    fare_subway)
SELECT 2000, true, t.type_id, 10000 + p.a_n, p.a_dong, p.a_sido, p.a_sigungu, 10000 + p.b_n, p.b_dong, p.b_sido,
       p.b_sigungu, p.base + 500, p.base * 2 + 500, p.base * 2 + 5500, p.base * 3 + 500, p.base * 4 + 500,
       p.base + 2500
  FROM demo_pairs p CROSS JOIN new_cost_types t WHERE t.company_id = 2000;

-- Fares of business client 1 (see its department below), between neighbouring dongs.
INSERT INTO fare_sections (company_id, by_id, biz_id, start_dong_id, start_dong, dest_dong_id, dest_dong,
    fare_auto, fare_damas, fare_labo, fare_van, fare_truck, fare_subway)
SELECT 1000, false, 1, 10000 + p.a_n, p.a_dong, 10000 + p.b_n, p.b_dong, p.base - 1000, p.base * 2 - 2000,
       p.base * 2 + 3000, p.base * 3 - 3000, p.base * 4 - 4000, p.base + 1000
  FROM demo_pairs p WHERE abs(p.a_n - p.b_n) <= 5;

DROP TABLE demo_pairs;
DROP TABLE demo_dong_list;

-- Distance fares: the basic one of every company and one between provinces.
INSERT INTO fare_distances (company_id, base_fare, base_km, extra_fare, extra_km, kind, region1, region2) VALUES
 (1000, 10000, 5, 1000, 2, 1, '', ''), (1000, 25000, 20, 1500, 5, 0, '서울', '경기'),
 (1001, 11000, 5, 1000, 2, 1, '', ''), (2000, 9000, 4, 800, 1, 1, '', ''),
 (2000, 22000, 15, 1200, 3, 0, '서울', '인천'), (2001, 9500, 4, 800, 1, 1, '', '');

-- Two customers of each head office with a discount.
INSERT INTO fare_customer_discounts (customer_id, amount, percent)
SELECT c.customer_id, CASE WHEN r = 1 THEN 1000 ELSE 10 END, r = 2
  FROM (SELECT customer_id, row_number() OVER (PARTITION BY company_id ORDER BY customer_id) AS r
          FROM customers WHERE company_id IN (1000, 2000)) c
 WHERE c.r <= 2;

-- A business client's department, and the third customer of 한빛 in it.
INSERT INTO biz_departments (company_id, biz_id, name) VALUES (1000, 1, '총무팀');
UPDATE customers SET dept_id = (SELECT max(dept_id) FROM biz_departments)
 WHERE customer_id = (SELECT customer_id FROM customers WHERE company_id = 1000 ORDER BY customer_id OFFSET 2 LIMIT 1);
