-- The customer searches' GIN indexes keep a pending list of 64 kB at most
-- (the least there is), not 4 MB: a search reads the whole pending list, and
-- it grows with every customer written until a vacuum or its limit empties
-- it (at 4 MB, a two-letter search over 200 000 customers read 236 pending
-- pages, 3.7 of its 15 ms). Without any pending list, renaming thousands of
-- customers at once took twice as long.
--
-- The one- and two-letter pieces (0267) are keyed by the company as well:
-- the searches ask for one company's customers holding a piece, which
-- before took the piece's rows of every company and intersected them with
-- all the rows of the company (most of the table at a head office). A
-- search by the piece alone still uses the index.
CREATE EXTENSION IF NOT EXISTS btree_gin;

DROP INDEX customers_name_short;
DROP INDEX customers_bizname_short;
CREATE INDEX customers_name_short ON customers
    USING gin (company_id, corv_short_pieces(name)) WITH (gin_pending_list_limit = 64);
CREATE INDEX customers_bizname_short ON customers
    USING gin (company_id, corv_short_pieces(biz_name)) WITH (gin_pending_list_limit = 64);

ALTER INDEX customers_name_trgm SET (gin_pending_list_limit = 64);
ALTER INDEX customers_phones_trgm SET (gin_pending_list_limit = 64);
ALTER INDEX customers_orgunit_trgm SET (gin_pending_list_limit = 64);
ALTER INDEX customers_bizname_trgm SET (gin_pending_list_limit = 64);
ALTER INDEX customers_phone_ends_trgm SET (gin_pending_list_limit = 64);
-- What is pending already goes into the indexes now.
DO $$
BEGIN
    PERFORM gin_clean_pending_list(i::regclass)
       FROM unnest(ARRAY['customers_name_trgm', 'customers_phones_trgm', 'customers_orgunit_trgm',
                         'customers_bizname_trgm', 'customers_phone_ends_trgm']) i;
END $$;
