-- Login on the demo: every operator's password is "demo1234". "demo" and
-- "nuri" hold every right of head offices 1000 and 2000; "hb_call1" (a
-- clerk of 1000, level 1), "hb_gangnam" (branch 1001's manager, level 0)
-- and "nuri_mapo" (a clerk of branch 2001, level 1) hold fewer. Each of them
-- gets any new PC approved at its first login (the installation id is made
-- per machine). Approval numbers of other operators' PCs go to the head
-- offices' numbers; the messages wait in auth_sms_outbox.
UPDATE operators SET password_hash = corv_password_hash('demo1234')
 WHERE login_id IN ('hb_call1', 'hb_gangnam', 'nuri_mapo');
UPDATE operators SET auto_approve_pc = true WHERE login_id IN ('demo', 'nuri', 'hb_call1', 'hb_gangnam', 'nuri_mapo');
UPDATE companies SET admin_phone = '010-1000-0001' WHERE company_id = 1000;
UPDATE companies SET admin_phone = '010-2000-0001' WHERE company_id = 2000;
