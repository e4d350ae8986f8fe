-- Login on the demo: "demo" (head office 1000) and "nuri" (the other head
-- office, 2000), both with the password "demo1234", get any new PC approved
-- at their first login (the installation id is made per machine). Approval
-- numbers of the other operators' PCs go to these numbers; the messages
-- wait in auth_sms_outbox.
UPDATE operators SET auto_approve_pc = true WHERE login_id IN ('demo', 'nuri');
UPDATE companies SET admin_phone = '010-1000-0001' WHERE company_id = 1000;
UPDATE companies SET admin_phone = '010-2000-0001' WHERE company_id = 2000;
