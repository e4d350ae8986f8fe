-- The reports read a period's orders of a head office by company and day:
-- the archive has its index (0150); the day's table gets the same.
CREATE INDEX tbOrder_company_day ON tbOrder (company_id, dt_register);
