-- The past-order search by a part of the customer's name (LIKE '%name%')
-- over up to three months of the archive: with a trigram index it reads the
-- orders that match, not every order of the office in those months.
CREATE INDEX tbOrderOld_customer_name_trgm ON tbOrderOld USING gin (customer_name gin_trgm_ops);
