INSERT INTO tbRegionKey(region_key) VALUES (gen_random_bytes(100));
