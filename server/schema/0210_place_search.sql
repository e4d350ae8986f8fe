-- A company's registered places are read at start-up by company and region
-- in id order (ca_UserDataObj5); the popups then search them in memory.
CREATE INDEX IF NOT EXISTS user_places_company_region ON user_places (company_id, region, data_id);
