-- The client binds the version as a small integer (version times 100).
ALTER TABLE tbVersion
    ALTER COLUMN Version TYPE smallint USING COALESCE(NULLIF(trim(Version), ''), '0')::smallint;
