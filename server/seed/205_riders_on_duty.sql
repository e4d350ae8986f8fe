-- Demo: where the riders are and what they do. The day's orders that are
-- taken go to riders of the orders' own company group, so that tracking
-- shows riders with current orders.
UPDATE tbOrder o
   SET rider_id = r.rider_id, rider_no = r.rider_no, rider_company_id = r.company_id
  FROM (SELECT rider_id, rider_no, company_id, c.group_code,
               row_number() OVER (PARTITION BY c.group_code ORDER BY rider_id) - 1 AS k,
               count(*) OVER (PARTITION BY c.group_code) AS n
          FROM riders JOIN companies c USING (company_id)) r
 WHERE o.state BETWEEN 3 AND 6
   AND NOT EXISTS (SELECT 1 FROM riders x WHERE x.rider_id = o.rider_id)
   AND r.group_code = CASE WHEN o.company_id / 1000 = 1 THEN 1 ELSE 2 END
   AND r.k = o.order_id % r.n;

-- Positions around Seoul on the map grid; one rider in ten has none yet,
-- one in eight is off duty.
UPDATE rider_status s
   SET state = CASE WHEN r.rider_id % 8 = 0 THEN 0 ELSE 1 + r.rider_id % 3 END,
       connected = r.rider_id % 8 <> 0,
       reported_at = localtimestamp(0) - (r.rider_id % 17) * interval '1 minute',
       pos_x = CASE WHEN r.rider_id % 10 = 0 THEN 0 ELSE 300000 + (r.rider_id * 4817) % 25000 END,
       pos_y = CASE WHEN r.rider_id % 10 = 0 THEN 0 ELSE 540000 + (r.rider_id * 7919) % 20000 END,
       reg_place = (ARRAY['강남역','서초동','합정역','여의도','종로3가','잠실역'])[1 + r.rider_id % 6],
       on_duty = r.rider_id % 8 <> 0,
       kind_flag = r.rider_id % 11 <> 0,
       kind_flag2 = r.rider_id % 11 <> 0,
       duty_start = date_trunc('day', localtimestamp(0)) + (7 + r.rider_id % 3) * interval '1 hour',
       duty_end = date_trunc('day', localtimestamp(0)) + (19 + r.rider_id % 4) * interval '1 hour'
  FROM riders r
 WHERE r.rider_id = s.rider_id;

INSERT INTO rider_kind_marks (rider_id, company_id, kind, memo)
SELECT r.rider_id, r.company_id, g % 4 <> 0,
       CASE WHEN g % 4 <> 0 THEN '친절하게 응대함' ELSE '도착 지연' END
  FROM riders r, generate_series(1, 3) g
 WHERE (r.rider_id + g) % 3 = 0;
