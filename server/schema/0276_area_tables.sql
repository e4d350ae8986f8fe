-- Administrative areas for map navigation: provinces, their districts and
-- the dongs of a district with the dong's point on the map grid.
CREATE TABLE area_ci (
    ci_id  integer     PRIMARY KEY,
    name   varchar(39) NOT NULL,
    pos    integer     NOT NULL DEFAULT 0
);

CREATE TABLE area_gu (
    gu_id  integer     PRIMARY KEY,
    ci_id  integer     NOT NULL REFERENCES area_ci,
    name   varchar(39) NOT NULL
);
CREATE INDEX area_gu_ci ON area_gu (ci_id, name);

CREATE TABLE area_dong (
    dong_id integer     PRIMARY KEY,
    gu_id   integer     NOT NULL REFERENCES area_gu,
    name    varchar(39) NOT NULL,
    x       integer     NOT NULL DEFAULT 0,
    y       integer     NOT NULL DEFAULT 0
);
CREATE INDEX area_dong_gu ON area_dong (gu_id, name);

INSERT INTO area_ci (ci_id, name, pos) VALUES
 (1, '서울', 1), (2, '경기', 2), (3, '인천', 3), (4, '강원', 4), (5, '충북', 5), (6, '충남', 6),
 (7, '대전', 7), (8, '세종', 8), (9, '전북', 9), (10, '전남', 10), (11, '광주', 11), (12, '경북', 12),
 (13, '경남', 13), (14, '대구', 14), (15, '울산', 15), (16, '부산', 16), (17, '제주', 17);
