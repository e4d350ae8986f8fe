-- The call centre of 한빛퀵서비스 (centre 10) as a company of head office
-- 1000: its own company (code and number equal to the centre's code) adds
-- the office's new companies and sets their fees. Its operator "hb_center"
-- (password "demo1234", level 0) holds 회사정산, 접수내역, 건수표시 and
-- 금액표시, and gets any new PC approved at its first login.
-- Made after the generated riders, customers and orders, which it has none of.
INSERT INTO companies (company_id, center_code, parent_code, group_code, master_code, link_code, company_no,
    coalition_id, name, tel, fax, representative, number_list, order_init_value, share_group_id, price_type,
    member_state, default_price_type, share_default)
VALUES
 (10, 10, 1000, 1, 1000, 1000, 10, 1, '한빛콜센터', '02-1588-1010', '02-555-1010', '김한빛', '0215881010',
  0, 1, 1, 1, 1, 15);

INSERT INTO operators (company_id, login_id, password_hash, name, tel, mobile, hire_date, leave_date,
    level, right_rider_admin, right_customer_admin, right_settlement, right_order_history, right_send_sms,
    right_show_count, right_show_amount, right_rider_info, right_excel, right_rider_charge, right_rider_count,
    right_edit_past_order, auto_approve_pc)
VALUES
 (10, 'hb_center', corv_password_hash('demo1234'), '오센터', '02-1588-1010', '010-1000-0010',
  '2021-02-01', '2021-02-01', 0, false, false, true, true, false, true, true, false, false, false, false,
  false, true);
