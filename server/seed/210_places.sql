-- Map positions of the demo office's registered places (x, y of the map grid).
UPDATE user_places p SET col5 = v.x, col6 = v.y
  FROM (VALUES ('서울시청', 309950, 552000), ('강남역 11번 출구', 314500, 544600), ('서초구청', 313000, 543000),
               ('홍대입구역', 305000, 550500), ('국회의사당', 304000, 547000)) AS v(name, x, y)
 WHERE p.place_name = v.name;
