-- Demo: the offices' fleet. More riders beside the first twelve of each
-- company (seed/010_office.sql): mostly motorbikes, then damas, labo, vans
-- and trucks, spread over the company's rider groups; every rider holds a
-- deposit above the base deposit that a dispatch asks for, booked in the
-- deposit ledger; half of them carry an Android terminal (card orders).
INSERT INTO riders (company_id, rider_no, name, pda_phone, mobile, car_type, rider_group_id, hire_date,
    leave_date, insurance_join, insurance_end, pay_kind, pay_amount, base_charge, own_cash_rate, other_cash_rate,
    view_range, car_no, car_ton, car_body, baecha_group_id, account_no, account_holder, bank_code)
SELECT co.company_id, 12 + g,
       (ARRAY['김','이','박','최','정','강','조','윤','장','임','한','오','서','신','권','황'])[1 + (g * 11 + co.company_id / 1000 * 3) % 16] ||
       (ARRAY['대호','성민','진우','경수','용준','민호','재석','태현','승우','현석','동욱','정훈','영진','상민',
              '기훈','준영','우석','병철'])[1 + (g * 7 + co.company_id % 7) % 18],
       format('010-6%s-%s', lpad((co.company_id % 1000)::text, 3, '0'), lpad((100 + g)::text, 4, '0')), format('010-9%s-%s', lpad((co.company_id % 1000)::text, 3, '0'), lpad((100 + g)::text, 4, '0')),
       (ARRAY[0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 5, 0])[1 + g % 12],
       (SELECT rg.group_id FROM rider_groups rg WHERE rg.company_id = co.company_id
         ORDER BY rg.group_id OFFSET g % (SELECT count(*) FROM rider_groups x WHERE x.company_id = co.company_id) LIMIT 1),
       date '2021-03-01' + g * 23, date '2021-03-01' + g * 23,
       date '2026-01-01', date '2027-01-01', g % 3, 100000, 50000, 20, 23,
       127,
       CASE WHEN (ARRAY[0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 5, 0])[1 + g % 12] = 0 THEN ''
            ELSE format('서울%s사%s', 20 + g, lpad((2000 + g * 41)::text, 4, '0')) END,
       CASE WHEN g % 12 = 10 THEN 1 + g % 5 ELSE 0 END, CASE WHEN g % 12 = 10 THEN 1 + g % 2 ELSE 0 END,
       (SELECT min(b.group_id) FROM baecha_groups b WHERE b.center_code = co.center_code),
       format('352-%s-%s', lpad((g)::text, 4, '0'), lpad((co.company_id)::text, 4, '0')), '', 11
  FROM companies co
 CROSS JOIN generate_series(1, 40) g
 WHERE g <= CASE WHEN co.company_id = co.parent_code THEN 28 ELSE 12 END;

UPDATE riders SET account_holder = name WHERE account_holder = '';
UPDATE riders SET android = rider_id % 2 = 0;

-- Deposits: a first payment in, then the charges and payments of the last
-- weeks; the balance ends between 145,000 and 275,000 won, above the base
-- deposit of 50,000.
INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, operator_name, booked_at)
SELECT r.rider_id, r.company_id, e.kind, e.amount,
       sum(e.amount) OVER (PARTITION BY r.rider_id ORDER BY e.step),
       e.memo, '데모관리자',
       date_trunc('day', localtimestamp(0)) - (30 - e.step * 6) * interval '1 day' + interval '9 hours'
         + (r.rider_id % 50) * interval '1 minute'
  FROM riders r
 CROSS JOIN LATERAL (VALUES
     (0, 2, 150000 + (r.rider_id * 7919 % 11) * 10000, '보증금 입금'),
     (1, 4, -(8000 + r.rider_id % 5 * 1000), '오더 수수료'),
     (2, 6, -5000, '일비'),
     (3, 2, 30000 + r.rider_id % 3 * 10000, '입금'),
     (4, 4, -(12000 + r.rider_id % 7 * 1000), '오더 수수료')) AS e(step, kind, amount, memo)
 ORDER BY r.rider_id, e.step;

UPDATE riders r SET balance = l.balance
  FROM (SELECT rider_id, sum(amount) AS balance FROM rider_coin_ledger GROUP BY rider_id) l
 WHERE l.rider_id = r.rider_id;
