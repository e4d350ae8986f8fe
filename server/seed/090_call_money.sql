-- Demo: call-money ledgers of the two companies (누리 has run into the red)
-- and two web caller-ID calls, one ringing.
INSERT INTO tbCallMoney (company_id, amount, memo, created) VALUES
 (1000, 300000, '충전', localtimestamp(0) - interval '10 days'),
 (1000, -1200, '콜비', localtimestamp(0) - interval '2 days'),
 (1000, -800, '콜비', localtimestamp(0) - interval '1 day'),
 (2000, 50000, '충전', localtimestamp(0) - interval '20 days'),
 (2000, -57500, '콜비', localtimestamp(0) - interval '1 day');

INSERT INTO tbWebCti (company_id, phone, line, extension, call_state) VALUES
 (1000, '010-2345-6789', '0215881000', '201', '180'),
 (1000, '02-555-7788', '0215881000', '202', '200');
