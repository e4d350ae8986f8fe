-- Demo: where the riders are and what they do. Seven riders in eight are on
-- duty, connected and placed near a dong of the district set (one in ten of
-- those has reported no position yet); the day's orders that a rider took
-- go to riders of the order's own company group, the current ones (배차,
-- 진행, 픽업) to riders on duty. The archived orders that were done went to
-- riders of the group too.
UPDATE rider_status s
   SET state = CASE WHEN r.rider_id % 8 = 0 THEN 0 ELSE 1 + r.rider_id % 3 END,
       connected = r.rider_id % 8 <> 0,
       reported_at = localtimestamp(0) - (r.rider_id % 17) * interval '1 minute',
       pos_x = CASE WHEN r.rider_id % 10 = 0 OR r.rider_id % 8 = 0 THEN 0 ELSE d.col5 + (r.rider_id * 211) % 800 - 400 END,
       pos_y = CASE WHEN r.rider_id % 10 = 0 OR r.rider_id % 8 = 0 THEN 0 ELSE d.col6 + (r.rider_id * 389) % 800 - 400 END,
       reg_place = d.place_name,
       on_duty = r.rider_id % 8 <> 0,
       kind_flag = r.rider_id % 11 <> 0,
       kind_flag2 = r.rider_id % 11 <> 0,
       duty_start = date_trunc('day', localtimestamp(0)) + (7 + r.rider_id % 3) * interval '1 hour',
       duty_end = date_trunc('day', localtimestamp(0)) + (19 + r.rider_id % 4) * interval '1 hour'
  FROM riders r,
       LATERAL (SELECT p.place_name, p.col5, p.col6 FROM user_places p
                 WHERE p.company_id = 1000 AND p.region = 1 AND p.place_name = p.dong
                 ORDER BY p.data_id
                OFFSET (r.rider_id * 37) % (SELECT count(*) FROM user_places q
                                             WHERE q.company_id = 1000 AND q.region = 1 AND q.place_name = q.dong)
                 LIMIT 1) d
 WHERE r.rider_id = s.rider_id;

UPDATE tbOrder o
   SET rider_id = r.rider_id, rider_no = r.rider_no, rider_company_id = r.company_id,
       baecha_distance = 1 + o.order_id % 6
  FROM (SELECT x.rider_id, x.rider_no, x.company_id, c.group_code,
               row_number() OVER (PARTITION BY c.group_code ORDER BY x.rider_id) - 1 AS k,
               count(*) OVER (PARTITION BY c.group_code) AS n
          FROM riders x JOIN companies c USING (company_id) JOIN rider_status s USING (rider_id)
         WHERE s.on_duty) r
 WHERE o.state BETWEEN 3 AND 6
   AND r.group_code = (SELECT c.group_code FROM companies c WHERE c.company_id = o.company_id)
   AND r.k = o.order_id % r.n;

UPDATE tbOrderOld o
   SET rider_id = r.rider_id, rider_no = r.rider_no, rider_company_id = r.company_id,
       baecha_distance = 1 + o.order_id % 6
  FROM (SELECT x.rider_id, x.rider_no, x.company_id, c.group_code,
               row_number() OVER (PARTITION BY c.group_code ORDER BY x.rider_id) - 1 AS k,
               count(*) OVER (PARTITION BY c.group_code) AS n
          FROM riders x JOIN companies c USING (company_id)) r
 WHERE o.state = 6
   AND r.group_code = (SELECT c.group_code FROM companies c WHERE c.company_id = o.company_id)
   AND r.k = o.order_id % r.n;

INSERT INTO rider_kind_marks (rider_id, company_id, kind, memo)
SELECT r.rider_id, r.company_id, g % 4 <> 0,
       CASE WHEN g % 4 <> 0 THEN '친절하게 응대함' ELSE '도착 지연' END
  FROM riders r, generate_series(1, 3) g
 WHERE (r.rider_id + g) % 3 = 0;
