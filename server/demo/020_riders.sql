-- Riders' side of the demo: insured riders and today's rider notices with
-- their recipients and what the terminals reported.

-- Every third rider holds a delivery insurance policy.
UPDATE riders r
   SET insurance = true, insurance_kind = 1 + r.rider_id % 2,
       insurance_join = date_trunc('year', localtimestamp(0)),
       insurance_end = date_trunc('year', localtimestamp(0)) + interval '1 year',
       policy_no = 'DB-' || lpad(r.rider_id::text, 8, '0'),
       car_no = CASE WHEN r.car_no <> '' THEN r.car_no
                     ELSE '서울' || lpad((10 + r.rider_id % 90)::text, 2, '0') || '가' || lpad((1000 + r.rider_id)::text, 4, '0') END
 WHERE r.rider_id % 3 = 0 AND NOT r.deleted AND NOT r.retired;

-- Notices sent today to the riders of each company, and the phrases kept for them.
INSERT INTO rider_notices (company_id, kind, importance, validity, validity_unit, body, sender, user_id, rider_count,
                           sent_at, expires_at)
SELECT c.company_id, 3, n.importance, 1, 2, n.body, o.name, o.user_id, 0,
       date_trunc('day', localtimestamp(0)) + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * n.f,
       date_trunc('day', localtimestamp(0)) + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * n.f
           + interval '1 day'
  FROM companies c
  JOIN operators o ON o.user_id = (SELECT min(user_id) FROM operators WHERE company_id = c.parent_code)
 CROSS JOIN (VALUES (0, '오늘 오후 강남 일대 교통 통제, 우회 바랍니다.', 0.3),
                    (1, '완료 처리 후 서명 사진 꼭 올려 주세요.', 0.6)) AS n(importance, body, f);
INSERT INTO rider_notice_recipients (notice_id, rider_id, added_at)
SELECT n.notice_id, r.rider_id, n.sent_at
  FROM rider_notices n JOIN riders r ON r.company_id = n.company_id AND NOT r.deleted AND NOT r.retired
 WHERE r.rider_id % 4 = n.notice_id % 4;
UPDATE rider_notices n
   SET rider_count = (SELECT count(*) FROM rider_notice_recipients x WHERE x.notice_id = n.notice_id);
INSERT INTO rider_notice_receipts (notice_id, rider_id, received_at, read)
SELECT x.notice_id, x.rider_id, least(localtimestamp(0), x.added_at + interval '1 minute'), x.rider_id % 2 = 0
  FROM rider_notice_recipients x
 WHERE x.rider_id % 3 <> 0;
INSERT INTO rider_notice_phrases (company_id, phrase)
SELECT c.company_id, p.phrase
  FROM companies c
 CROSS JOIN (VALUES ('우천 시 서류는 비닐 포장 후 배송'), ('점심시간 전후 배차 집중, 대기 부탁드립니다.')) AS p(phrase);
