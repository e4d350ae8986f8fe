-- How orders are taken by a company (read once by the client's full load).
ALTER TABLE companies ADD COLUMN IF NOT EXISTS take_mode integer NOT NULL DEFAULT 0;
