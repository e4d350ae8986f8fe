-- Demo: Seoul's districts and dongs for the map's area boxes, taken from
-- the dong places of the district set (012_district.sql).
INSERT INTO area_gu (gu_id, ci_id, name)
SELECT DISTINCT p.value2 / 100000, 1, p.sigungu
  FROM user_places p
 WHERE p.company_id = 1000 AND p.region = 1 AND p.place_name = p.dong AND p.value2 > 0
ON CONFLICT (gu_id) DO NOTHING;

INSERT INTO area_dong (dong_id, gu_id, name, x, y)
SELECT DISTINCT ON (p.value2) p.value2, p.value2 / 100000, p.dong, p.col5, p.col6
  FROM user_places p
 WHERE p.company_id = 1000 AND p.region = 1 AND p.place_name = p.dong AND p.value2 > 0
 ORDER BY p.value2, p.data_id
ON CONFLICT (dong_id) DO NOTHING;
