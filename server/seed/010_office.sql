-- The demo office: one coalition, two courier companies with a branch each,
-- their operators, riders of every vehicle kind, customers and fare rules.
-- Demo logins: "demo" / "demo1234" (head office of 한빛퀵서비스) and "nuri" /
-- "demo1234" (head office of 누리익스프레스).

INSERT INTO coalitions (coalition_id, name) VALUES (1, '서울퀵연합');
SELECT setval('coalitions_coalition_id_seq', 1);

-- order_init_value is the share kind a new order starts with: 0 (자사) for
-- every demo company, so that an order dispatched to an own rider stays
-- editable; the operator shares an order with 공유.
INSERT INTO companies (company_id, center_code, parent_code, group_code, master_code, link_code, company_no,
    coalition_id, name, tel, cancel_tel, fax, number_list, order_init_value, share_group_id, inner_share_id,
    order_form_value, price_type, customer_value, order_flag1, member_state, order_state_mode,
    default_client_mode, default_price_type, share_group_riders, rider_functions, card_merchant_id, share_default)
VALUES
 (1000, 10, 1000, 1, 1000, 1000, 1, 1, '한빛퀵서비스', '02-1588-1000', '02-1588-1009', '02-555-1000',
  '0215881000,025551001,025551002', 0, 1, 1, 0, 1, 0, false, 1, 1, 0, 1, true, true, 'HANBIT-001', 15),
 (1001, 10, 1000, 1, 1000, 1000, 2, 1, '한빛퀵 강남지사', '02-555-2000', '02-555-2009', '02-555-2001',
  '025552000,025552002', 0, 1, 1, 0, 1, 0, false, 1, 1, 0, 1, true, true, '', 15),
 (2000, 20, 2000, 2, 2000, 2000, 1, 1, '누리익스프레스', '02-1661-2000', '02-1661-2009', '02-333-2000',
  '0216612000,023332001', 0, 1, 0, 0, 2, 0, true, 1, 0, 0, 2, true, false, 'NURI-77', 15),
 (2001, 20, 2000, 2, 2000, 2000, 2, 1, '누리 마포지사', '02-333-3000', '02-333-3009', '02-333-3001',
  '023333000', 0, 1, 0, 0, 2, 0, true, 2, 0, 0, 2, true, false, '', 15);

INSERT INTO company_group_names (group_code, name) VALUES
 (1, '한빛 본사팀'), (1, '한빛 강남팀'), (2, '누리 본사팀'), (2, '누리 마포팀');

INSERT INTO rider_groups (company_id, name) VALUES
 (1000, '오토 1조'), (1000, '차량조'), (1001, '강남 오토조'), (2000, '누리 오토조'), (2000, '누리 트럭조'),
 (2001, '마포조');

INSERT INTO baecha_groups (center_code, col1, name) VALUES
 (10, 0, '강북 배차'), (10, 0, '강남 배차'), (20, 0, '서부 배차');

INSERT INTO company_children (parent_code, col2, name, text_value, flag) VALUES
 (1000, 1, '한빛물류', '한빛퀵서비스의 물류 자회사', true),
 (2000, 1, '누리택배', '', false);

INSERT INTO cost_items (company_id, name, sort_order) VALUES
 (1000, '대기료', 1), (1000, '주차비', 2), (1000, '통행료', 3), (1000, '상하차비', 4),
 (2000, '대기료', 1), (2000, '주차비', 2), (2000, '야간할증', 3);
INSERT INTO new_cost_types (company_id, name, sort_order) VALUES
 (1000, '기본요금', 1), (1000, '거리요금', 2), (2000, '기본요금', 1);

INSERT INTO cost_by_day (company_id, week_day, amount, percent) VALUES
 (1000, 1, 2000, false), (1000, 7, 1000, false), (2000, 1, 10, true);
-- Time bands by kind: 0 조조 (early morning), 1 야간 (night), 2 심야 (late night).
INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, percent, kind) VALUES
 (1000, 22, 0, 3000, false, 1), (1000, 0, 6, 5000, false, 2), (1000, 7, 9, 1000, false, 0),
 (2000, 21, 0, 20, true, 1);
INSERT INTO cost_by_way VALUES (1000, 5000, 3000, 50, false, false, true), (2000, 6000, 3000, 40, false, false, true);

-- Operators (their passwords and PCs: 060_login.sql).
INSERT INTO operators (company_id, login_id, password_hash, name, tel, mobile, hire_date, leave_date,
    level, right_rider_admin, right_customer_admin, right_settlement, right_order_history, right_send_sms,
    right_show_count, right_show_amount, right_rider_info, right_excel, right_rider_charge, right_rider_count,
    right_edit_past_order)
VALUES
 (1000, 'demo', corv_password_hash('demo1234'), '데모관리자', '02-1588-1000', '010-1000-0001',
  '2020-03-02', '2020-03-02', 0, true, true, true, true, true, true, true, true, true, true, true, true),
 (1000, 'hb_call1', NULL, '이접수', '02-1588-1000', '010-1000-0002', '2021-06-01', '2021-06-01',
  1, false, true, false, true, true, true, false, true, false, false, false, false),
 (1001, 'hb_gangnam', NULL, '박지사', '02-555-2000', '010-1000-0003', '2022-01-10', '2022-01-10',
  0, true, true, true, true, true, true, true, true, true, false, true, false),
 (2000, 'nuri', corv_password_hash('demo1234'), '최누리', '02-1661-2000', '010-2000-0001', '2019-09-09', '2019-09-09',
  0, true, true, true, true, true, true, true, true, true, true, true, true),
 (2001, 'nuri_mapo', NULL, '정마포', '02-333-3000', '010-2000-0002', '2023-04-01', '2023-04-01',
  1, false, true, false, true, false, true, false, false, false, false, false, false);

-- Riders: every vehicle kind (0 오토 ... 5 트럭) in each company.
INSERT INTO riders (company_id, rider_no, name, pda_phone, mobile, car_type, rider_group_id, hire_date,
    leave_date, insurance_join, insurance_end, pay_kind, pay_amount, base_charge, own_cash_rate, other_cash_rate,
    view_range, car_no, car_ton, car_body, baecha_group_id, account_no, account_holder, bank_code)
SELECT co.company_id,
       (row_number() OVER (PARTITION BY co.company_id ORDER BY g))::smallint,
       (ARRAY['김','이','박','최','정','강','조','윤','장','임'])[1 + (g * 7 + co.company_id) % 10] ||
       (ARRAY['민수','영호','재현','동훈','성진','태식','광수','기철','상우','준호','현우','종민'])[1 + (g * 5 + co.company_id / 1000) % 12],
       format('010-7%s-%s', lpad((co.company_id % 1000)::text, 3, '0'), lpad((g)::text, 4, '0')), format('010-8%s-%s', lpad((co.company_id % 1000)::text, 3, '0'), lpad((g)::text, 4, '0')),
       g % 6,
       (SELECT min(rg.group_id) FROM rider_groups rg WHERE rg.company_id = co.company_id),
       date '2022-01-01' + (g * 17), date '2022-01-01' + (g * 17),
       date '2026-01-01', date '2027-01-01', g % 3, 100000, 50000, 20, 23,
       127, CASE WHEN g % 6 = 0 THEN '' ELSE format('서울%s바%s', 10 + g, lpad((1000 + g * 37)::text, 4, '0')) END,
       CASE WHEN g % 6 = 5 THEN 1 + g % 4 ELSE 0 END, CASE WHEN g % 6 = 5 THEN 1 ELSE 0 END,
       (SELECT min(b.group_id) FROM baecha_groups b WHERE b.center_code = co.center_code),
       format('110-%s-%s', lpad((g)::text, 3, '0'), lpad((co.company_id)::text, 6, '0')), '', 4
  FROM companies co, generate_series(1, 12) g;

-- Customers: a few hundred per office.
INSERT INTO customers (company_id, name, tel, base_dong, address, corporate, done_count, mileage,
    first_use, last_use, order_memo, memo, biz_name, pos_x, pos_y, dept, manager, pay_kind, manager_tel,
    price_type)
SELECT (ARRAY[1000, 1001, 2000, 2001])[1 + g % 4],
       CASE WHEN g % 5 = 0
            THEN (ARRAY['대한상사','미래전자','서울인쇄','한강디자인','청담갤러리','마포출판'])[1 + g % 6] || ' ' || g
            ELSE (ARRAY['김','이','박','최','정','강','조','윤'])[1 + g % 8] ||
                 (ARRAY['지현','수빈','민준','서연','하준','예린','도윤','유진','시우'])[1 + g % 9] END,
       format('02-%s-%s', 500 + g % 400, lpad((g)::text, 4, '0')),
       (ARRAY['역삼동','서초동','서교동','여의도동','태평로1가','삼성동','합정동','논현동'])[1 + g % 8],
       (ARRAY['서울 강남구 역삼동','서울 서초구 서초동','서울 마포구 서교동','서울 영등포구 여의도동',
              '서울 중구 태평로1가','서울 강남구 삼성동','서울 마포구 합정동','서울 강남구 논현동'])[1 + g % 8]
           || ' ' || (1 + g % 200) || '-' || (1 + g % 17),
       CASE WHEN g % 5 = 0 THEN 1 ELSE 0 END, (g * 3) % 200, (g * 100) % 5000,
       timestamp '2023-01-01' + g * interval '2 days', timestamp '2026-01-01' + g * interval '1 hour',
       CASE WHEN g % 7 = 0 THEN '경비실에 맡겨 주세요' ELSE '' END,
       CASE WHEN g % 11 = 0 THEN '단골 고객' ELSE '' END,
       CASE WHEN g % 5 = 0 THEN (ARRAY['대한상사','미래전자','서울인쇄','한강디자인','청담갤러리','마포출판'])[1 + g % 6] ELSE '' END,
       300000 + (g * 37) % 20000, 545000 + (g * 53) % 15000,
       CASE WHEN g % 5 = 0 THEN '총무팀' ELSE '' END, CASE WHEN g % 5 = 0 THEN '담당자' || g ELSE '' END,
       g % 6, format('010-3%s-%s', lpad((g % 1000)::text, 3, '0'), lpad((g)::text, 4, '0')), CASE WHEN g % 5 = 0 THEN 1 ELSE -1 END
  FROM generate_series(1, 400) g;
