-- Demo: each head office holds twenty virtual account numbers of every bank
-- that issues them; the numbers riders hold already are in the pool as taken.
INSERT INTO virtual_account_pool (bank_code, account_no, parent_code)
SELECT b.bank_code, format('9%s-%s-%s', lpad((b.bank_code)::text, 2, '0'), lpad((h.parent_code)::text, 4, '0'), lpad((n)::text, 6, '0')), h.parent_code
  FROM virtual_account_banks b
 CROSS JOIN (SELECT DISTINCT parent_code FROM companies) h
 CROSS JOIN generate_series(1, 20) n;
INSERT INTO virtual_account_pool (bank_code, account_no, parent_code, rider_id, assigned_at)
SELECT r.virtual_bank_code, r.virtual_account, c.parent_code, r.rider_id, localtimestamp(0)
  FROM riders r JOIN companies c ON c.company_id = r.company_id
 WHERE r.virtual_account <> '' AND r.virtual_bank_code > 0
ON CONFLICT DO NOTHING;
