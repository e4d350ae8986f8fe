-- The key that unscrambles the region files' offsets; one row.
CREATE TABLE tbRegionKey (
    region_key bytea NOT NULL
);
