-- "대기 접수 우선" is kept in one place, the company record's
-- wait_intake_first, which the client reads at start-up (ca_GetTake) and the
-- company record window saves; a value set in the older take_mode carries over.
UPDATE companies SET wait_intake_first = 1 WHERE take_mode <> 0 AND wait_intake_first = 0;
ALTER TABLE companies DROP COLUMN take_mode;
