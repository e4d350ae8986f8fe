-- Demo: the riders' deposits. Each rider was charged once above the base
-- deposit; the last rider of each company is below it, so that a dispatch
-- to him is refused for his deposit.
WITH charged AS (
    SELECT r.rider_id, r.company_id,
           CASE WHEN r.rider_no = 12 THEN 20000 ELSE 80000 + (r.rider_id % 5) * 10000 END AS amount
      FROM riders r
)
INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, operator_name, booked_at)
SELECT rider_id, company_id, 0, amount, amount, '충전', '관리자', localtimestamp(0) - interval '3 days'
  FROM charged;

UPDATE riders r SET balance = l.balance
  FROM rider_coin_ledger l
 WHERE l.rider_id = r.rider_id;
