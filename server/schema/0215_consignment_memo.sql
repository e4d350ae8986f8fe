-- The consignment memo holds up to 2047 characters, as the window takes them.
ALTER TABLE tbOrderConsign ALTER COLUMN memo TYPE varchar(2047);
