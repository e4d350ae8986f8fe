-- Demo office: fee table, surcharges of the branches, cut-off and new-fare
-- companies, blocked outside riders, cancel reasons and the location list.

-- Fee table (fee, second value, company).
INSERT INTO tbCost (CoID, Cost, Receipts) VALUES
 (1000, 5000, 0), (1000, 8000, 0), (1000, 10000, 50), (1000, 15000, 100), (1000, 20000, 150),
 (1000, 30000, 200), (1001, 6000, 0), (1001, 9000, 30), (1001, 12000, 120),
 (2000, 5500, 0), (2000, 11000, 80), (2000, 22000, 160), (2001, 7000, 0);

-- The branches' surcharge rules (the head offices have theirs).
INSERT INTO cost_by_day (company_id, week_day, amount, percent) VALUES
 (1001, 1, 2000, false), (1001, 7, 1500, false), (2001, 1, 10, true), (2001, 7, 5, true);
INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, percent, kind) VALUES
 (1001, 22, 0, 3000, false, 1), (1001, 0, 6, 5000, false, 2), (1001, 18, 20, 1000, false, 1),
 (2001, 21, 0, 20, true, 1), (2001, 0, 7, 30, true, 2);
INSERT INTO cost_by_way VALUES (1001, 5000, 3000, 50, false, false, true),
 (2001, 6000, 2500, 40, false, false, true);

-- Centre 20 does not show the orders of company 1001; the Nuri companies use
-- the new fare scheme.
INSERT INTO company_cutoffs (center_code, company_id) VALUES (20, 1001);
INSERT INTO new_price_companies (company_id) VALUES (2000), (2001);

INSERT INTO bad_outside_riders (company_id, value, rider_company, rider_name, mobile, memo, registered_by,
    registered_at) VALUES
 (1000, 1, '번개퀵', '김철수', '010-1234-5678', '물품 파손 2회', '관리자', '2026-10-02 10:15'),
 (1000, 2, '총알퀵', '박영호', '010-9876-5432', '연락 두절', '관리자', '2026-11-18 16:40'),
 (1001, 1, '쌩쌩퀵', '이민수', '010-5555-0101', '요금 과다 청구', '강남 상담원', '2026-12-01 09:05'),
 (2000, 3, '번개퀵', '최동훈', '010-2222-3333', '고객 불만', '누리 관리자', '2026-12-05 14:20');

INSERT INTO cancel_reasons VALUES
 (1000, '고객 요청 취소', '기사 배차 불가', '중복 접수', '요금 협의 실패', '픽업 시간 초과',
  '물품 규격 초과', '주소 확인 불가', '고객 연락 두절', '타사 이용'),
 (2000, '고객 취소', '배차 지연', '중복 오더', '요금 불만', '시간 지연',
  '물품 문제', '주소 오류', '연락 두절', '기타');

INSERT INTO ref_lists (list_name, sort_order, name) VALUES
 ('locate', 1, '서울역'), ('locate', 2, '용산역'), ('locate', 3, '강남역'), ('locate', 4, '여의도'),
 ('locate', 5, '김포공항'), ('locate', 6, '인천공항'), ('locate', 7, '고속터미널'), ('locate', 8, '동서울터미널'),
 ('locate', 9, '가산디지털단지'), ('locate', 10, '판교테크노밸리');
