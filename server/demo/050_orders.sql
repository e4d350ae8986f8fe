-- Orders of the demo day between the two head offices: a few shared orders
-- of each office carried by riders on duty of the other, the changes
-- operators made to shared orders, and card payments of completed orders.

-- Shared orders under way or done, handed to a rider on duty of the other
-- head office (each office's first branch or head office in turn).
UPDATE tbOrder t
   SET rider_id = r.rider_id, rider_no = r.rider_no, rider_company_id = r.company_id
  FROM (SELECT o.order_id, o.company_id, co.parent_code,
               row_number() OVER (PARTITION BY co.parent_code ORDER BY o.order_id) AS n
          FROM tbOrder o JOIN companies co ON co.company_id = o.company_id
         WHERE o.share_kind <> 0 AND o.state BETWEEN 3 AND 6 AND o.rider_id > 0) p
  JOIN LATERAL (SELECT d.rider_id, d.rider_no, d.company_id,
                       row_number() OVER (ORDER BY d.rider_no, d.rider_id) AS k
                  FROM riders d
                  JOIN companies dc ON dc.company_id = d.company_id
                  JOIN rider_status s ON s.rider_id = d.rider_id AND s.on_duty
                 WHERE dc.parent_code <> p.parent_code AND NOT d.deleted AND NOT d.retired
                   AND NOT d.limited AND NOT d.pda_block) r ON r.k = p.n
 WHERE t.order_id = p.order_id AND p.n <= 6;

-- Changes made today to shared orders, by an operator of the order's office.
INSERT INTO tbOrderLog (order_id, created, state, rider_id, operator_id, operator_name, description)
SELECT o.order_id,
       least(localtimestamp(0), o.dt_register + interval '2 minutes' * (1 + x.k)),
       o.state, o.rider_id, op.user_id, op.name,
       CASE x.k WHEN 0 THEN format('요금 변경 %s원 → %s원', to_char(greatest(o.total_fare - 2000, 0), 'FM999,999,990'),
                                   to_char(o.total_fare, 'FM999,999,990'))
                ELSE format('도착지 변경: %s', left(o.dest_place, 39)) END
  FROM (SELECT t.*, row_number() OVER (PARTITION BY t.company_id ORDER BY t.order_id) AS n
          FROM tbOrder t
         WHERE t.share_kind <> 0 AND t.state BETWEEN 2 AND 6) o
  JOIN companies co ON co.company_id = o.company_id
  JOIN operators op ON op.user_id = (SELECT min(user_id) FROM operators WHERE company_id = co.parent_code)
 CROSS JOIN generate_series(0, 1) AS x(k)
 WHERE o.n <= 4
 ORDER BY 2, 1;

-- Card payments of today's completed orders paid by card; the second of
-- each company was cancelled after.
INSERT INTO tbCardPayment (order_id, tid, result, amount, paid_at, cancelled_at)
SELECT p.order_id, 'TID' || lpad(p.order_id::text, 12, '0'), CASE WHEN p.n = 2 THEN 200 ELSE 100 END, p.total_fare,
       p.dt_complete, CASE WHEN p.n = 2 THEN least(localtimestamp(0), p.dt_complete + interval '1 minute') END
  FROM (SELECT t.order_id, t.total_fare, t.dt_complete,
               row_number() OVER (PARTITION BY t.company_id ORDER BY t.order_id) AS n
          FROM tbOrder t
         WHERE t.state = 6 AND t.pay_kind = 5 AND t.dt_complete IS NOT NULL AND t.total_fare > 0) p
 WHERE p.n <= 5;
