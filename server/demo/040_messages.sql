-- Messages of the demo day: SMS sent to today's customers (charged to the
-- company's call money as a send is), numbers that refused SMS, saved
-- phrases, board notices and operators' requests.

-- Messages sent to the customers of today's completed orders, and one
-- reserved for later in the day.
INSERT INTO tbSmsOutbox (company_id, center_code, user_id, kind, phone, callback, message, scheduled, send_at, price,
                         created, result, carrier, received_at)
SELECT x.company_id, c.center_code, o.user_id, 0, x.phone, '0215881010', x.message, x.scheduled, x.send_at,
       COALESCE((SELECT p.price FROM tbSmsPrice p WHERE p.company_id = c.parent_code),
                (SELECT p.price FROM tbSmsPrice p WHERE p.company_id = 0), 0),
       least(x.send_at, localtimestamp(0)),
       CASE WHEN x.scheduled THEN '' WHEN x.n % 5 = 0 THEN '수신거부' ELSE '전송 성공' END,
       (ARRAY['SKT', 'KT', 'LGU+'])[1 + x.n % 3],
       CASE WHEN NOT x.scheduled AND x.n % 5 <> 0 THEN least(localtimestamp(0), x.send_at + interval '5 seconds') END
  FROM (SELECT t.company_id, '010' || lpad((60000000 + t.order_id)::text, 8, '0') AS phone,
               format('[%s] 고객님의 배송이 완료되었습니다.', left(t.customer_name, 20)) AS message,
               false AS scheduled, t.dt_complete AS send_at,
               row_number() OVER (PARTITION BY t.company_id ORDER BY t.order_id) AS n
          FROM tbOrder t
         WHERE t.state = 6 AND t.dt_complete IS NOT NULL
        UNION ALL
        SELECT co.company_id, '01060009999', '내일 오전 9시 픽업 예약 안내드립니다.', true,
               date_trunc('day', localtimestamp(0)) + interval '23 hours 30 minutes', 1
          FROM companies co) x
  JOIN companies c ON c.company_id = x.company_id
  JOIN operators o ON o.user_id = (SELECT min(user_id) FROM operators WHERE company_id = c.parent_code)
 WHERE x.n <= 8;
INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind, created)
SELECT s.company_id, -ceil(sum(s.price))::integer, format('SMS %s건', count(*)), 13, max(s.created)
  FROM tbSmsOutbox s
 GROUP BY s.company_id
 ORDER BY s.company_id;

-- Numbers that asked for no more SMS. The SMS pages' day runs from 07:00
-- to 07:00: the refusals fall in the one that begins today, before the
-- load once it has begun (minutes after 07:00 when loaded before it).
INSERT INTO tbSmsDeny (company_code, phone, created)
SELECT c.company_id, '010' || lpad((61000000 + c.company_id * 10 + k)::text, 8, '0'),
       date_trunc('day', localtimestamp(0)) + interval '7 hours'
           + greatest(localtimestamp(0) - date_trunc('day', localtimestamp(0)) - interval '7 hours',
                      interval '20 minutes') * (k / 4.0)
  FROM companies c CROSS JOIN generate_series(1, 3) AS k;

-- Phrases kept for sending.
INSERT INTO tbSmsSaveMsg (company_id, message)
SELECT c.company_id, m.message
  FROM companies c
 CROSS JOIN (VALUES ('고객님, 주문하신 물품이 출발했습니다. 감사합니다.'),
                    ('기사님이 5분 내 도착 예정입니다.'),
                    ('이번 달 이용 내역을 메일로 보내 드렸습니다.')) AS m(message);

-- Board notices for the riders of each company, and one for every company.
INSERT INTO tbNotice (company_id, audience, in_use, writer, title, content, written, center_code, group_code)
SELECT c.company_id, n.audience, 1, o.name, n.title, n.content,
       date_trunc('day', localtimestamp(0)) + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * n.f,
       c.center_code, c.group_code
  FROM companies c
  JOIN operators o ON o.user_id = (SELECT min(user_id) FROM operators WHERE company_id = c.parent_code)
 CROSS JOIN (VALUES (3, '연말 배차 안내', '12월 마지막 주는 오전 8시부터 배차합니다.', 0.2),
                    (3, '헬멧 착용 점검', '이번 주 안전 점검이 있습니다. 헬멧을 꼭 착용하세요.', 0.7),
                    (1, '회사 공지', '정산 마감은 매일 자정입니다.', 0.5)) AS n(audience, title, content, f);

-- Operators' requests to the head office, one answered.
INSERT INTO tbDemand (parent_id, user_id, company_id, title, body, writer, status, written)
SELECT 0, o.user_id, o.company_id, '요금표 수정 요청', '강남-여의도 구간 요금을 1,000원 올려 주세요.', left(o.name, 24),
       '접수', localtimestamp(0) - interval '1 day'
  FROM operators o;
INSERT INTO tbDemand (parent_id, user_id, company_id, title, body, writer, status, written)
SELECT d.demand_id, d.user_id, d.company_id, d.title, '내일 반영하겠습니다.', '', '완료', d.written + interval '2 hours'
  FROM tbDemand d
 WHERE d.parent_id = 0 AND d.user_id = (SELECT min(user_id) FROM operators);
UPDATE tbDemand d SET status = '완료'
 WHERE d.parent_id = 0 AND EXISTS (SELECT 1 FROM tbDemand a WHERE a.parent_id = d.demand_id);
