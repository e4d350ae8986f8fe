-- The fare table editor finds section fares keyed by dong names by the
-- beginning of the start's name: the names in byte order, whatever the
-- database's collation.
CREATE INDEX fare_sections_start_names ON fare_sections (company_id, biz_id, (start_dong COLLATE "C"))
    WHERE NOT by_id;
