-- Money of the demo day: the centre's fees, each company's call fee per
-- order completed today, a virtual-account charge, refund and withdrawal
-- requests, and on the riders' side today's order fees, virtual-account
-- deposits and instant withdrawals, each booked in its ledger with the
-- balance after it.

-- The centre's fees per call and running cost of each company.
INSERT INTO center_fees (company_id, quick_cash_fee, quick_credit_fee, truck_cash_fee, truck_credit_fee, running_cost,
                         changed)
SELECT c.company_id, 300, 200, 500, 400, CASE WHEN c.company_id = c.parent_code THEN 100000 ELSE 50000 END,
       localtimestamp(0) - interval '30 days'
  FROM companies c
    ON CONFLICT (company_id) DO NOTHING;

-- A charge by virtual account of each company early in the day (the ledger
-- trigger fills in the kinds and the balance after it).
INSERT INTO tbCallMoney (company_id, amount, memo, kind, virtual_amount, created)
SELECT c.company_id, 100000, '가상계좌 입금', 3, 100000,
       date_trunc('day', localtimestamp(0)) + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * 0.05
  FROM companies c
 ORDER BY c.company_id;
INSERT INTO tbVirtualDeposit (company_id, rider_id, amount, memo, deposited)
SELECT m.company_id, NULL, m.amount, '충전금 가상계좌', m.created
  FROM tbCallMoney m
 WHERE m.kind = 3 AND m.created >= date_trunc('day', localtimestamp(0));

-- The call fee of each order completed today, in the order they completed.
INSERT INTO tbCallMoney (company_id, amount, memo, order_id, created)
SELECT o.company_id, -f.quick_cash_fee, format('콜비 %s', o.order_id), o.order_id, o.dt_complete
  FROM tbOrder o JOIN center_fees f ON f.company_id = o.company_id
 WHERE o.state = 6 AND o.dt_complete IS NOT NULL
 ORDER BY o.dt_complete, o.order_id;

-- Requests of the office's companies: a refund waiting for approval, one
-- approved, and a withdrawal of call money.
INSERT INTO tbCallMoneyRebate (company_id, amount, state, requested, decided, decided_by, user_id, bank_code,
                               bank_name, account_no, account_holder)
SELECT c.company_id, r.amount, r.state,
       date_trunc('day', localtimestamp(0)) + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * r.f,
       CASE WHEN r.state = 0 THEN localtimestamp(0) END, CASE WHEN r.state = 0 THEN c.parent_code ELSE 0 END,
       (SELECT min(user_id) FROM operators WHERE company_id = c.parent_code), 88, '신한은행',
       '110' || lpad((c.company_id * 1000 + r.state)::text, 9, '0'), c.name
  FROM companies c
 CROSS JOIN (VALUES (50000, 1, 0.4), (20000, 0, 0.2)) AS r(amount, state, f);
INSERT INTO tbCallMoneyWithdraw (company_id, amount, name, contact, user_id, created)
SELECT c.company_id, 30000, c.name, '010' || lpad((71000000 + c.company_id)::text, 8, '0'),
       (SELECT min(user_id) FROM operators WHERE company_id = c.parent_code),
       date_trunc('day', localtimestamp(0)) + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * 0.5
  FROM companies c;

-- The riders' movements of the day: an order fee per order completed,
-- virtual-account deposits of some riders, and instant withdrawals of others.
CREATE TEMP TABLE demo_rider_moves ON COMMIT DROP AS
SELECT o.rider_id, r.company_id, 4 AS kind, -greatest(500, o.total_fare / 1000 * 100) AS amount,
       '오더 수수료' AS memo, o.order_id, o.dt_complete AS at
  FROM tbOrder o JOIN riders r ON r.rider_id = o.rider_id
 WHERE o.state = 6 AND o.dt_complete IS NOT NULL AND o.rider_id > 0
UNION ALL
SELECT r.rider_id, r.company_id, 2, 20000 + 10000 * (r.rider_id % 3), '가상계좌 입금', 0,
       date_trunc('day', localtimestamp(0)) + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * 0.1
  FROM riders r
 WHERE r.rider_id % 5 = 1 AND NOT r.deleted AND NOT r.retired
UNION ALL
SELECT r.rider_id, r.company_id, 9, -30000, '즉시출금', 0,
       date_trunc('day', localtimestamp(0)) + (localtimestamp(0) - date_trunc('day', localtimestamp(0))) * 0.95
  FROM riders r
 WHERE r.rider_id % 5 = 3 AND NOT r.deleted AND NOT r.retired;

INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, order_id, operator_id, operator_name,
                               booked_at)
SELECT m.rider_id, m.company_id, m.kind, m.amount,
       r.balance + sum(m.amount) OVER (PARTITION BY m.rider_id ORDER BY m.at, m.kind, m.order_id),
       m.memo, m.order_id, 0, '', m.at
  FROM demo_rider_moves m JOIN riders r ON r.rider_id = m.rider_id
 ORDER BY m.at, m.rider_id;
UPDATE riders r
   SET balance = r.balance + d.total
  FROM (SELECT rider_id, sum(amount) AS total FROM demo_rider_moves GROUP BY rider_id) d
 WHERE r.rider_id = d.rider_id;

INSERT INTO tbVirtualDeposit (company_id, rider_id, amount, memo, deposited)
SELECT m.company_id, m.rider_id, m.amount, '기사 가상계좌', m.at
  FROM demo_rider_moves m
 WHERE m.kind = 2;
INSERT INTO tbRiderSendMoney (company_id, rider_id, amount, result, requested)
SELECT m.company_id, m.rider_id, -m.amount, '출금 완료', m.at
  FROM demo_rider_moves m
 WHERE m.kind = 9;
