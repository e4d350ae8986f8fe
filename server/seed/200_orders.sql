-- Demo: the orders of the four companies. The day's orders run from the
-- start of today up to now (reservations lie ahead), in every state with the
-- times of the states reached; the finished orders of the last 60 days lie
-- in the archive, most of them from the companies' regular customers, whose
-- records then tell their use. Each order is placed by a customer of its
-- company, as that customer's record stands, and runs between the
-- customer's address or a registered place and another registered place of
-- the head office, priced from the company's fare tables as the order window
-- prices it. The orders of the head offices' companies count as each
-- other's own.
INSERT INTO tbOrderOwnCompany (company_code, own_company_id) VALUES (1000, 1001), (1001, 1000)
ON CONFLICT DO NOTHING;

-- Customers of the district set get a position near their dong.
UPDATE customers c
   SET pos_x = p.col5 + (c.customer_id * 137) % 600 - 300,
       pos_y = p.col6 + (c.customer_id * 251) % 600 - 300
  FROM user_places p
 WHERE c.pos_x <> 0 AND p.company_id = 1000 AND p.region = 1 AND p.place_name = p.dong AND p.dong = c.base_dong;

-- The places an order can start or end at, numbered per head office.
CREATE TEMPORARY TABLE demo_place AS
SELECT p.company_id AS head, (row_number() OVER (PARTITION BY p.company_id ORDER BY p.data_id) - 1)::integer AS k,
       count(*) OVER (PARTITION BY p.company_id)::integer AS places,
       p.place_name, p.sido, p.sigungu, p.dong, p.value2 AS dong_id, p.col5 AS x, p.col6 AS y
  FROM user_places p
 WHERE p.region = 1 AND p.company_id IN (1000, 2000);
CREATE INDEX ON demo_place (head, k);

-- The customers with the dong code of their dong, numbered per company.
CREATE TEMPORARY TABLE demo_customer AS
SELECT c.customer_id, c.company_id, c.name, c.tel, c.dept, c.manager, c.biz_name, c.address, c.base_dong,
       c.pos_x, c.pos_y, c.col24 AS biz_id, c.order_memo,
       COALESCE(p.sigungu, '') AS sigungu, COALESCE(p.dong_id, 0) AS dong_id,
       COALESCE(p.x, 0) AS dong_x, COALESCE(p.y, 0) AS dong_y,
       (row_number() OVER (PARTITION BY c.company_id ORDER BY c.customer_id) - 1)::integer AS k,
       count(*) OVER (PARTITION BY c.company_id)::integer AS customers
  FROM customers c
  LEFT JOIN demo_place p ON p.head = 1000 AND p.place_name = c.base_dong AND p.dong = c.base_dong;
CREATE INDEX ON demo_customer (company_id, k);

CREATE TEMPORARY TABLE demo_order AS
WITH g AS (
    SELECT n, n > 1000 AS past,
           CASE WHEN n > 1000 THEN CASE WHEN (n * 37) % 100 < 92 THEN 6 ELSE 7 END
                -- states spread as on a working day: mostly done, some on the road
                WHEN (n * 37) % 100 < 5  THEN 0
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
           CASE WHEN n > 1000
                THEN date_trunc('day', localtimestamp(0)) - (1 + n % 60) * interval '1 day' + interval '8 hours'
                     + ((n * 7) % 660) * interval '1 minute'
                ELSE date_trunc('day', localtimestamp(0))
                     + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * (n / 430.0) END AS reg,
           (ARRAY[0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 5, 4])[1 + n % 12] AS car
      FROM (SELECT generate_series(1, 420) UNION ALL SELECT generate_series(1001, 4000)) AS s(n)
)
SELECT g.*, co.parent_code AS head, co.group_code, co.link_code, cu.*,
       -- six orders in ten start at the customer's address
       (n % 10 < 6 AND cu.dong_id <> 0) AS from_customer,
       sp.place_name AS sp_name, sp.sido AS sp_sido, sp.sigungu AS sp_sigungu, sp.dong AS sp_dong,
       sp.dong_id AS sp_dong_id, sp.x AS sp_x, sp.y AS sp_y,
       dp.place_name AS dp_name, dp.sido AS dp_sido, dp.sigungu AS dp_sigungu, dp.dong AS dp_dong,
       dp.dong_id AS dp_dong_id, dp.x AS dp_x, dp.y AS dp_y,
       op.user_id AS operator_id, op.name AS operator_name
  FROM g
  JOIN companies co ON co.company_id = g.co
  JOIN (SELECT company_id, max(customers) AS customers FROM demo_customer GROUP BY company_id) nc
    ON nc.company_id = g.co
  JOIN (SELECT head, max(places) AS places FROM demo_place GROUP BY head) np ON np.head = co.parent_code
  -- the regular customers first: 797 of each company
  JOIN demo_customer cu ON cu.company_id = g.co AND cu.k = (g.n * 7919) % LEAST(nc.customers, 797)
  JOIN demo_place sp ON sp.head = co.parent_code AND sp.k = (g.n * 37) % np.places
  JOIN demo_place dp ON dp.head = co.parent_code AND dp.k = (g.n * 101 + 17) % np.places
  JOIN (SELECT o.company_id, o.user_id, o.name,
               row_number() OVER (PARTITION BY o.company_id ORDER BY o.user_id) - 1 AS k,
               count(*) OVER (PARTITION BY o.company_id) AS operators
          FROM operators o) op ON op.company_id = g.co AND op.k = g.n % op.operators;

-- Where each order starts: the customer's address or the place.
ALTER TABLE demo_order ADD COLUMN s_name text, ADD COLUMN s_person text, ADD COLUMN s_phone text,
    ADD COLUMN s_sigungu text, ADD COLUMN s_dong text, ADD COLUMN s_dong_id integer, ADD COLUMN s_x integer,
    ADD COLUMN s_y integer, ADD COLUMN s_customer integer, ADD COLUMN km integer, ADD COLUMN basic integer;
UPDATE demo_order SET
    s_name = CASE WHEN from_customer THEN COALESCE(NULLIF(biz_name, ''), name) ELSE sp_name END,
    s_person = CASE WHEN from_customer THEN COALESCE(NULLIF(manager, ''), name) ELSE '' END,
    s_phone = CASE WHEN from_customer THEN tel ELSE '' END,
    s_sigungu = CASE WHEN from_customer THEN sigungu ELSE sp_sigungu END,
    s_dong = CASE WHEN from_customer THEN base_dong ELSE sp_dong END,
    s_dong_id = CASE WHEN from_customer THEN dong_id ELSE sp_dong_id END,
    s_x = CASE WHEN from_customer THEN CASE WHEN pos_x > 0 THEN pos_x ELSE dong_x END ELSE sp_x END,
    s_y = CASE WHEN from_customer THEN CASE WHEN pos_y > 0 THEN pos_y ELSE dong_y END ELSE sp_y END,
    s_customer = CASE WHEN from_customer THEN customer_id ELSE 0 END;
UPDATE demo_order SET km = round(sqrt(power(s_x - dp_x, 2) + power(s_y - dp_y, 2)) / 1000.0);
-- The fare as the order window looks it up: the section fare of the
-- company's table (its fare type where it keys by dong codes), else its
-- distance fare.
UPDATE demo_order o SET basic = COALESCE(NULLIF(corv_fare_section(
        o.co, corv_fare_by_id(o.co), CASE WHEN corv_fare_by_id(o.co) THEN c.default_price_type ELSE 0 END,
        o.biz_id, o.s_dong_id, o.dp_dong_id, o.s_dong, o.dp_dong, o.car), 0),
        corv_fare_distance(o.co, o.km, '서울', '서울'))
  FROM companies c WHERE c.company_id = o.co;

INSERT INTO tbOrder (
    company_id, receiver, customer_id, register_operator_id, head_office, company_link,
    start_customer_id, start_name, start_dept, start_person, start_place, start_phone, start_guide,
    start_x, start_y, start_dong_id, start_sido, start_sigungu, start_dong,
    dest_name, dest_dept, dest_person, dest_place, dest_phone, dest_guide,
    dest_x, dest_y, dest_dong_id, dest_sido, dest_sigungu, dest_dong,
    customer_memo, remark, reserve_release_min, reserve_to_wait, pay_kind, credit_kind, car_kind, truck_ton,
    trip_kind, express, share_kind, basic_fare, add_fare, discount, consign_fare, total_fare,
    customer_charge, customer_bill, dt_register, dt_reserve, dt_receive, dt_baecha, dt_run, dt_complete, dt_pickup,
    state, state_detail, customer_phone, customer_name, customer_dept, customer_person,
    via_route, commission_amount, surcharge_kind, biz_id, fetch_back, other_region,
    distance, baecha_group_id, baecha_group_name, happy_call_phone, fare_type, auto_share, card_result,
    truck_body, load_kind, truck_weight, invoice_kind, use_count, changed_at)
SELECT
    co, operator_name, customer_id, operator_id, head, link_code,
    s_customer, left(s_name, 39), CASE WHEN from_customer THEN left(dept, 39) ELSE '' END, left(s_person, 39),
    s_dong, left(s_phone, 19), CASE WHEN n % 4 = 0 THEN s_sigungu || ' 1층 안내데스크' ELSE s_sigungu END,
    s_x, s_y, s_dong_id, '서울', s_sigungu, s_dong,
    dp_name, CASE WHEN n % 5 = 0 THEN '경리부' ELSE '' END, (ARRAY['강대리','문과장','서실장','노팀장'])[1 + n % 4],
    dp_dong, format('02-%s-%s', 3000 + n % 900, lpad((n * 29 % 10000)::text, 4, '0')),
    CASE WHEN n % 6 = 0 THEN dp_sigungu || ' 정문 경비실 옆' ELSE dp_sigungu END,
    dp_x, dp_y, dp_dong_id, '서울', dp_sigungu, dp_dong,
    CASE WHEN order_memo <> '' THEN left(order_memo, 2047) WHEN n % 7 = 0 THEN '단골 고객, 빠른 배차 요망' ELSE '' END,
    CASE WHEN n % 5 = 0 THEN '서류 봉투 2개' WHEN n % 5 = 1 THEN '파손 주의' ELSE '' END,
    CASE WHEN st = 1 THEN 30 ELSE 0 END, CASE WHEN st = 1 AND n % 2 = 0 THEN 1 ELSE 0 END,
    (ARRAY[0, 1, 2, 3, 5])[1 + n % 5], CASE WHEN (ARRAY[0, 1, 2, 3, 5])[1 + n % 5] = 2 THEN 1 + n % 3 ELSE 0 END,
    car, CASE WHEN car = 5 THEN 1 + n % 8 ELSE 0 END,
    CASE WHEN n % 8 = 0 THEN 1 ELSE 0 END, CASE WHEN n % 11 = 0 THEN 1 ELSE 0 END,
    CASE WHEN co IN (1000, 1001) THEN n % 3 ELSE 1 + n % 7 END,
    basic, CASE WHEN n % 4 = 0 THEN 3000 ELSE 0 END, CASE WHEN n % 9 = 0 THEN 1000 ELSE 0 END, 0,
    basic + CASE WHEN n % 4 = 0 THEN 3000 ELSE 0 END - CASE WHEN n % 9 = 0 THEN 1000 ELSE 0 END,
    -- the customer's charge: the total as the order window computes it,
    -- or the basic fare where the operator charged by hand (고객청구)
    CASE WHEN n % 10 = 3 THEN basic
         ELSE basic + CASE WHEN n % 4 = 0 THEN 3000 ELSE 0 END - CASE WHEN n % 9 = 0 THEN 1000 ELSE 0 END END,
    n % 10 = 3,
    reg,
    CASE WHEN st = 1 THEN localtimestamp(0) + (1 + n % 5) * interval '1 hour' END,
    least(localtimestamp(0), reg + interval '1 minute'),
    CASE WHEN st BETWEEN 3 AND 6 THEN least(localtimestamp(0), reg + (3 + n % 8) * interval '1 minute') END,
    CASE WHEN st BETWEEN 4 AND 6 THEN least(localtimestamp(0), reg + (10 + n % 8) * interval '1 minute') END,
    CASE WHEN st = 6 THEN least(localtimestamp(0), reg + (45 + n % 30) * interval '1 minute') END,
    CASE WHEN st IN (5, 6) THEN least(localtimestamp(0), reg + (20 + n % 10) * interval '1 minute') END,
    st, CASE WHEN st = 7 THEN n % 10 WHEN st = 8 THEN 1 + n % 2 ELSE 0 END,
    left(tel, 19), left(name, 39), left(dept, 39), left(COALESCE(NULLIF(manager, ''), name), 39),
    CASE WHEN n % 12 = 0 THEN '강남역 경유' ELSE '' END,
    CASE WHEN n % 13 = 0 THEN 2000 ELSE 0 END,
    CASE WHEN n % 4 = 0 THEN 1 ELSE 0 END, biz_id, n % 17 = 0, false,
    km, CASE WHEN n % 4 = 0 THEN -1 ELSE 1 + n % 3 END,
    CASE WHEN n % 4 = 0 THEN '' ELSE (ARRAY['강남배차','강북배차','서부배차'])[1 + n % 3] END,
    CASE WHEN n % 15 = 0 THEN left(tel, 39) ELSE '' END,
    CASE WHEN corv_fare_by_id(co) THEN (SELECT default_price_type FROM companies WHERE company_id = co) ELSE 0 END,
    CASE WHEN n % 9 = 0 THEN 1 ELSE 0 END,
    CASE WHEN (ARRAY[0, 1, 2, 3, 5])[1 + n % 5] = 5 AND st = 6 THEN 100 ELSE 0 END,
    CASE WHEN car = 5 THEN 1 + n % 4 ELSE 0 END, CASE WHEN car = 5 THEN n % 2 ELSE 0 END,
    CASE WHEN car = 5 THEN 1 + n % 5 ELSE 0 END, 0, 1 + n % 60,
    least(localtimestamp(3), reg + interval '1 hour')
FROM demo_order
ORDER BY past DESC, reg, n;

-- The orders of earlier days go to the archive, as the nightly job moves them.
WITH gone AS (
    DELETE FROM tbOrder t WHERE t.dt_register < date_trunc('day', localtimestamp(0)) RETURNING t.*
)
INSERT INTO tbOrderOld
SELECT a.* FROM gone g CROSS JOIN LATERAL jsonb_populate_record(NULL::tbOrderOld, to_jsonb(g)) a ORDER BY a.order_id;

-- What the customers' records tell of their use.
UPDATE customers c
   SET done_count = LEAST(h.done, 32767), first_use = h.first_use, last_use = h.last_use
  FROM (SELECT customer_id, count(*) FILTER (WHERE state = 6) AS done,
               min(dt_register) AS first_use, max(dt_register) AS last_use
          FROM past_orders GROUP BY customer_id) h
 WHERE h.customer_id = c.customer_id;
-- A customer who never ordered has no completed order and no first or last use.
UPDATE customers c
   SET done_count = 0, first_use = timestamp '1899-12-30', last_use = timestamp '1899-12-30'
 WHERE NOT EXISTS (SELECT 1 FROM past_orders o WHERE o.customer_id = c.customer_id);

-- The places a regular customer sends to most (주요 거래처): up to three of
-- the destinations of the customer's orders.
INSERT INTO customer_important_places (customer_id, biz_id, name, contact, dept, dong, phone, address, pos_x, pos_y)
SELECT customer_id, biz_id, dest_name, dest_person, dest_dept, dest_place, dest_phone, dest_guide, dest_x, dest_y
  FROM (SELECT o.customer_id, o.biz_id, o.dest_name, o.dest_person, o.dest_dept, o.dest_place, o.dest_phone,
               o.dest_guide, o.dest_x, o.dest_y,
               row_number() OVER (PARTITION BY o.customer_id ORDER BY o.order_id) AS k
          FROM tbOrderOld o) d
 WHERE d.k <= 3
 ORDER BY customer_id, k;

DROP TABLE demo_order;
DROP TABLE demo_customer;
DROP TABLE demo_place;
