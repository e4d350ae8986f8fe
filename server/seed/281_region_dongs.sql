-- Demo: the region tree of the demo's district set (seed/012_district.sql):
-- 서울 (11), its districts (the district code without its last digit) and
-- their dongs with the codes of the registered places.
INSERT INTO region_dongs (code, sido) VALUES (11, '서울');
INSERT INTO region_dongs (code, sido, sigungu)
SELECT DISTINCT p.value2 / 1000000, p.sido, p.sigungu
  FROM user_places p
 WHERE p.company_id = 1000 AND p.region = 1 AND p.place_name = p.dong;
INSERT INTO region_dongs (code, sido, sigungu, dong)
SELECT DISTINCT p.value2, p.sido, p.sigungu, p.dong
  FROM user_places p
 WHERE p.company_id = 1000 AND p.region = 1 AND p.place_name = p.dong;
