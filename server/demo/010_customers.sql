-- Customers' side of the demo: memos about customers, received calls,
-- salesmen with the customers they brought, and mileage of today's
-- customers. Times fall between midnight and the load, as the seed's orders.

-- Memos about customers who called today, by the operators of their office.
INSERT INTO customer_memos (customer_id, writer, content, written, is_read)
SELECT c.customer_id, o.name,
       (ARRAY['정문 말고 후문으로 픽업 요청', '오후 6시 이후 부재, 경비실에 맡김',
              '결제는 월말 일괄 (담당자 확인)', '배송 후 문자 꼭 보내 달라고 함',
              '지난번 기사 불친절 불만 접수'])[1 + x.n % 5],
       date_trunc('day', localtimestamp(0))
           + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * ((x.n + 1) / 12.0),
       x.n % 3 = 0
  FROM (SELECT t.customer_id, t.company_id, row_number() OVER (PARTITION BY t.company_id ORDER BY t.customer_id) AS n
          FROM (SELECT DISTINCT customer_id, company_id FROM tbOrder WHERE customer_id > 0) t) x
  JOIN customers c ON c.customer_id = x.customer_id AND c.company_id = x.company_id
  JOIN companies co ON co.company_id = c.company_id
  JOIN operators o ON o.company_id = co.parent_code AND o.user_id = (SELECT min(user_id) FROM operators
                                                                    WHERE company_id = co.parent_code)
 WHERE x.n <= 10;

-- Calls received today, most from customers on the books, a few from unknown numbers.
INSERT INTO tbCallList (company_id, user_id, operator_name, phone, call_time, line, extension, customer_id,
                        customer_name, created)
SELECT x.company_id, o.user_id, o.name,
       CASE WHEN x.n % 4 = 0 THEN '010' || lpad((55550000 + x.n * 37)::text, 8, '0') ELSE x.tel END,
       to_char(x.at, 'HH24:MI:SS'), lpad((1 + x.n % 4)::text, 2, '0'), (200 + x.n % 6)::text,
       CASE WHEN x.n % 4 = 0 THEN 0 ELSE x.customer_id END,
       CASE WHEN x.n % 4 = 0 THEN '' ELSE x.name END,
       x.at
  FROM (SELECT c.customer_id, c.company_id, c.name, regexp_replace(c.tel, '[^0-9]', '', 'g') AS tel,
               row_number() OVER (PARTITION BY c.company_id ORDER BY c.customer_id) AS n,
               date_trunc('day', localtimestamp(0))
                   + (localtimestamp(0) - date_trunc('day', localtimestamp(0)))
                     * (row_number() OVER (PARTITION BY c.company_id ORDER BY c.customer_id) / 13.0) AS at
          FROM customers c
         WHERE c.customer_id IN (SELECT customer_id FROM tbOrder WHERE customer_id > 0)) x
  JOIN operators o ON o.user_id = (SELECT min(user_id) FROM operators WHERE company_id = x.company_id)
 WHERE x.n <= 12;

-- Salesmen of each head office and its branches.
INSERT INTO salesmen (company_id, name, phone, memo, fee, fee_kind, created_by, created)
SELECT s.company_id, s.name, s.phone, s.memo, s.fee, s.fee_kind,
       (SELECT min(user_id) FROM operators WHERE company_id = s.company_id),
       localtimestamp(0) - interval '90 days'
  FROM (VALUES (1000, '오영업', '01071002001', '강남 사무실 담당', 10, 0),
               (1000, '임대리', '01071002002', '여의도 법인 담당', 500, 1),
               (1001, '남궁민', '01071002003', '', 5, 0),
               (2000, '도영수', '01072002001', '마포 상가 담당', 8, 0)) AS s(company_id, name, phone, memo, fee, fee_kind);

-- Each salesman brought a few customers who order today.
UPDATE customers c
   SET salesman_id = s.salesman_id, salesman_name = s.name
  FROM (SELECT x.customer_id, x.parent_code, x.n
          FROM (SELECT cu.customer_id, co.parent_code,
                       row_number() OVER (PARTITION BY co.parent_code ORDER BY cu.customer_id) AS n
                  FROM customers cu JOIN companies co ON co.company_id = cu.company_id
                 WHERE cu.customer_id IN (SELECT customer_id FROM tbOrder WHERE state = 6)) x
         WHERE x.n <= 12) p
  JOIN LATERAL (SELECT s.salesman_id, s.name,
                       row_number() OVER (ORDER BY s.salesman_id) AS k, count(*) OVER () AS m
                  FROM salesmen s JOIN companies sc ON sc.company_id = s.company_id
                 WHERE sc.parent_code = p.parent_code) s ON s.k = 1 + p.n % s.m
 WHERE c.customer_id = p.customer_id;

-- Mileage earned by today's completed orders.
INSERT INTO mileage_ledger (owner_kind, owner_id, amount, total, kind, memo, company_id, user_id, created)
SELECT 0, o.customer_id, greatest(o.total_fare / 20, 100),
       sum(greatest(o.total_fare / 20, 100)) OVER (PARTITION BY o.customer_id ORDER BY o.order_id),
       0, '오더 적립', o.company_id, 0, COALESCE(o.dt_complete, o.dt_register)
  FROM tbOrder o
 WHERE o.state = 6 AND o.customer_id > 0 AND o.total_fare > 0;
UPDATE customers c
   SET mileage = m.total
  FROM (SELECT owner_id, sum(amount) AS total FROM mileage_ledger WHERE owner_kind = 0 GROUP BY owner_id) m
 WHERE c.customer_id = m.owner_id;
