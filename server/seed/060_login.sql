-- Login on the demo: "demo" gets any new PC approved at its first login
-- (the installation id is made per machine). Approval numbers of the other
-- head offices' PCs go to these numbers; the messages wait in auth_sms_outbox.
UPDATE operators SET auto_approve_pc = true WHERE login_id = 'demo';
UPDATE companies SET admin_phone = '010-1000-0001' WHERE company_id = 1000;
UPDATE companies SET admin_phone = '010-2000-0001' WHERE company_id = 2000;
