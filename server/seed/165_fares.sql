-- Demo office: section fares between the dongs of the demo area for every
-- vehicle, business-client fares, distance fares, customer discounts and the
-- operators who may change fares.

UPDATE operators SET right_fare_table = true WHERE login_id IN ('demo', 'hb_gangnam', 'nuri');
UPDATE new_cost_types SET memo = '기본 구간요금', registered = '2026-01-05 09:00' WHERE name = '기본요금';
UPDATE new_cost_types SET memo = '거리 기준', registered = '2026-02-10 14:30' WHERE name = '거리요금';

-- The dongs of the demo's district set (seed/012_district.sql), as the
-- head office registered them.
CREATE TEMPORARY TABLE demo_dong_list AS
SELECT row_number() OVER (ORDER BY p.value2) AS n, p.sido, p.sigungu, p.dong, p.value2 AS dong_id,
       p.col5 AS x, p.col6 AS y
  FROM user_places p
 WHERE p.company_id = 1000 AND p.region = 1 AND p.place_name = p.dong;

-- Every ordered pair of dongs, priced by the straight distance between
-- them: 8,000 won within 2 km, then 1,000 won for every further 2 km begun.
CREATE TEMPORARY TABLE demo_pairs AS
SELECT a.n AS a_n, a.sido AS a_sido, a.sigungu AS a_sigungu, a.dong AS a_dong, a.dong_id AS a_id,
       b.n AS b_n, b.sido AS b_sido, b.sigungu AS b_sigungu, b.dong AS b_dong, b.dong_id AS b_id,
       8000 + 1000 * GREATEST(ceil(sqrt(power(a.x - b.x, 2) + power(a.y - b.y, 2)) / 2000.0)::integer - 1, 0) AS base
  FROM demo_dong_list a CROSS JOIN demo_dong_list b;

-- 한빛 (dong names): basic fares of both companies, the branch's 1,000 won
-- above the head office's.
INSERT INTO fare_sections (company_id, by_id, start_dong_id, start_dong, start_sido, start_sigungu, dest_dong_id,
    dest_dong, dest_sido, dest_sigungu, fare_auto, fare_damas, fare_labo, fare_van, fare_truck, fare_subway)
SELECT c.company_id, false, p.a_id, p.a_dong, p.a_sido, p.a_sigungu, p.b_id, p.b_dong, p.b_sido,
       p.b_sigungu, p.base + c.plus, p.base * 2 + c.plus, p.base * 2 + 5000 + c.plus, p.base * 3 + c.plus,
       p.base * 4 + c.plus, p.base + 2000 + c.plus
  FROM demo_pairs p CROSS JOIN (VALUES (1000, 0), (1001, 1000)) AS c (company_id, plus);

-- 누리 (new fare scheme, dong codes): the basic fare type of the head office.
INSERT INTO fare_sections (company_id, by_id, fare_type, start_dong_id, start_dong, start_sido, start_sigungu,
    dest_dong_id, dest_dong, dest_sido, dest_sigungu, fare_auto, fare_damas, fare_labo, fare_van, fare_truck,
    fare_subway)
SELECT 2000, true, t.type_id, p.a_id, p.a_dong, p.a_sido, p.a_sigungu, p.b_id, p.b_dong, p.b_sido,
       p.b_sigungu, p.base + 500, p.base * 2 + 500, p.base * 2 + 5500, p.base * 3 + 500, p.base * 4 + 500,
       p.base + 2500
  FROM demo_pairs p CROSS JOIN new_cost_types t WHERE t.company_id = 2000 AND t.name = '기본요금';

-- The 누리 companies price with that fare type unless the order says otherwise.
UPDATE companies SET default_price_type = (SELECT type_id FROM new_cost_types WHERE company_id = 2000 AND name = '기본요금')
 WHERE company_id IN (2000, 2001);

-- Fares of business client 1 of 한빛 ((주)미래전자, seed/170_lookups.sql)
-- within a district: 1,000 won off.
INSERT INTO fare_sections (company_id, by_id, biz_id, start_dong_id, start_dong, dest_dong_id, dest_dong,
    fare_auto, fare_damas, fare_labo, fare_van, fare_truck, fare_subway)
SELECT 1000, false, 1, p.a_id, p.a_dong, p.b_id, p.b_dong, p.base - 1000, p.base * 2 - 2000,
       p.base * 2 + 3000, p.base * 3 - 3000, p.base * 4 - 4000, p.base + 1000
  FROM demo_pairs p WHERE p.a_sigungu = p.b_sigungu;

DROP TABLE demo_pairs;
DROP TABLE demo_dong_list;
ANALYZE fare_sections;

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
