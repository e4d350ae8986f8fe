-- Demo: the two call centres, business clients with departments and
-- customer groups of the companies.
INSERT INTO call_centres (center_id, name, representative, tel, fax) VALUES
 (10, '한빛콜센터', '김한빛', '02-1588-1010', '02-555-1010'),
 (20, '누리콜센터', '박누리', '02-1661-2020', '02-333-2020');

INSERT INTO biz_clients (company_id, name, manager, tel, pay_kind) VALUES
 (1000, '(주)미래전자', '이과장', '02-555-3100', 1),
 (1000, '대한인쇄', '최대리', '02-555-3200', 3),
 (1000, '서울법률사무소', '정실장', '02-555-3300', 2),
 (1000, '청솔디자인', '한주임', '02-555-3400', 0),
 (1001, '강남세무사무소', '오부장', '02-555-4100', 4),
 (2000, '누리무역', '서과장', '02-333-5100', 5);

INSERT INTO biz_departments (company_id, biz_id, name, limit_amount, limit_mode, reference_day)
SELECT b.company_id, b.biz_id, d.name, d.amount, 0, 1
  FROM biz_clients b
  JOIN (VALUES ('(주)미래전자', '총무팀', 300000), ('(주)미래전자', '영업부', 0), ('(주)미래전자', '연구소', 0),
               ('대한인쇄', '관리부', 0), ('누리무역', '수출팀', 500000)) AS d(biz, name, amount)
    ON d.biz = b.name;

INSERT INTO customer_groups (company_id, name) VALUES
 (1000, '일반'), (1000, '단골'), (1000, 'VIP'), (1000, '법인'), (1001, '강남 단골'), (2000, '누리 법인');

-- More business clients of each company, one to three departments each;
-- every third department has a spending limit, monthly from a day of the
-- month or weekly from Monday.
INSERT INTO biz_clients (company_id, name, manager, tel, pay_kind)
SELECT b.company_id, b.name, b.manager, format('02-%s-%s', 500 + b.n * 7, lpad((3100 + b.n * 37)::text, 4, '0')),
       (ARRAY[1, 1, 3, 2, 4, 1, 5, 0])[1 + b.n % 8]
  FROM (SELECT row_number() OVER () AS n, v.* FROM (VALUES
        (1000, '한강물산', '김부장'), (1000, '세진테크', '박대리'), (1000, '동아법무법인', '이사무장'),
        (1000, '그린병원', '최실장'), (1000, '나래건설', '정과장'), (1000, '코리아디자인', '강팀장'),
        (1000, '푸른회계법인', '윤과장'), (1000, '대성출판사', '장주임'), (1000, '미소치과', '임실장'),
        (1000, '우리약품', '한대리'), (1001, '논현갤러리', '오실장'), (1001, '역삼정보통신', '서과장'),
        (1001, '청담성형외과', '신실장'), (2000, '서강상사', '권과장'), (2000, '마포인쇄', '황대리'),
        (2000, '하나로물류', '안부장'), (2000, '상암미디어', '송팀장'), (2001, '한울건축', '류소장')) AS v(company_id, name, manager)
       ) b;

INSERT INTO biz_departments (company_id, biz_id, name, limit_amount, limit_mode, reference_day)
SELECT b.company_id, b.biz_id, d.name,
       CASE WHEN (b.biz_id + d.k) % 3 = 0 THEN 200000 + (b.biz_id % 4) * 100000 ELSE 0 END,
       CASE WHEN (b.biz_id + d.k) % 6 = 0 THEN 1 ELSE 0 END,
       CASE WHEN (b.biz_id + d.k) % 6 = 0 THEN 2 ELSE (ARRAY[1, 15, 25])[1 + b.biz_id % 3] END
  FROM biz_clients b
 CROSS JOIN LATERAL unnest((ARRAY['총무팀', '경리팀', '영업부', '관리부', '기획실', '인사팀', '디자인팀'])
                           [1 + b.biz_id % 5 : 1 + b.biz_id % 5 + b.biz_id % 3]) WITH ORDINALITY AS d(name, k)
 WHERE NOT EXISTS (SELECT 1 FROM biz_departments x WHERE x.biz_id = b.biz_id);

-- Six in ten of the corporate customers are members of a department of a
-- business client of their own company.
UPDATE customers c
   SET dept_id = d.dept_id, col24 = d.biz_id, biz_name = left(d.biz_name, 39), dept = d.name
  FROM (SELECT c2.customer_id,
               row_number() OVER (PARTITION BY c2.company_id ORDER BY c2.customer_id) AS k
          FROM customers c2 WHERE c2.corporate = 1 AND c2.customer_id % 10 < 6) m
  JOIN customers c3 ON c3.customer_id = m.customer_id
  JOIN LATERAL (
      SELECT d.dept_id, d.biz_id, d.name, b.name AS biz_name
        FROM biz_departments d JOIN biz_clients b ON b.biz_id = d.biz_id
       WHERE d.company_id = c3.company_id
       ORDER BY d.dept_id
      OFFSET (m.k - 1) % GREATEST((SELECT count(*) FROM biz_departments x WHERE x.company_id = c3.company_id), 1)
       LIMIT 1) d ON true
 WHERE c.customer_id = m.customer_id;

-- Hand-over targets: the two head offices with their branches in the
-- region tree, and each head office keeps the other one as a designated
-- target.
INSERT INTO handover_regions (region_id, name) VALUES (1, '서울');
INSERT INTO handover_tree (company_id, region_id, level, parent_id) VALUES
 (1000, 1, 0, 0), (1001, 1, 1, 1000), (2000, 1, 0, 0), (2001, 1, 1, 2000);
INSERT INTO handover_bookmarks (company_id, target_id, name) VALUES
 (1000, 2000, '누리익스프레스'), (2000, 1000, '한빛퀵서비스');
