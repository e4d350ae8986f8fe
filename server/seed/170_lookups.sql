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
