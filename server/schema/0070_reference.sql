-- Reference lists the client caches once at start-up, the fee table, the
-- cancel-reason texts, blocked outside riders and the company lists of the
-- fare scheme and of the region's cut-offs. Texts within the widths the
-- client reads them with (80 bytes = 39 characters, 160 bytes = 79).

-- Companies whose orders and riders a call centre does not show.
CREATE TABLE company_cutoffs (
    center_code  integer NOT NULL,
    company_id   integer NOT NULL,
    PRIMARY KEY (center_code, company_id)
);

-- Companies that use the new fare scheme.
CREATE TABLE new_price_companies (
    company_id   integer PRIMARY KEY
);

-- Fee table: fee, the second value of the row and the company.
CREATE TABLE tbCost (
    cost_id   serial  PRIMARY KEY,
    CoID      integer NOT NULL REFERENCES companies,
    Cost      integer NOT NULL DEFAULT 0,
    Receipts  integer NOT NULL DEFAULT 0
);
CREATE INDEX tbcost_company ON tbCost (CoID);

-- Outside riders a company has blocked, found by mobile phone.
CREATE TABLE bad_outside_riders (
    bad_id         serial       PRIMARY KEY,
    company_id     integer      NOT NULL REFERENCES companies,
    value          integer      NOT NULL DEFAULT 0,
    rider_company  varchar(79)  NOT NULL DEFAULT '',
    rider_name     varchar(79)  NOT NULL DEFAULT '',
    mobile         varchar(79)  NOT NULL,
    memo           varchar(79)  NOT NULL DEFAULT '',
    registered_by  varchar(79)  NOT NULL DEFAULT '',
    registered_at  timestamp    NOT NULL DEFAULT now()
);
CREATE INDEX bad_outside_riders_company ON bad_outside_riders (company_id);

-- The nine cancel-reason texts of a company (a branch without its own row
-- takes its head office's).
CREATE TABLE cancel_reasons (
    company_id  integer PRIMARY KEY REFERENCES companies,
    reason1 varchar(39) NOT NULL DEFAULT '', reason2 varchar(39) NOT NULL DEFAULT '',
    reason3 varchar(39) NOT NULL DEFAULT '', reason4 varchar(39) NOT NULL DEFAULT '',
    reason5 varchar(39) NOT NULL DEFAULT '', reason6 varchar(39) NOT NULL DEFAULT '',
    reason7 varchar(39) NOT NULL DEFAULT '', reason8 varchar(39) NOT NULL DEFAULT '',
    reason9 varchar(39) NOT NULL DEFAULT ''
);

-- Name lists, shown in sort order: provinces, locations, vehicle kinds
-- (list 1 and 2), tonnages, volumes, weights.
CREATE TABLE ref_lists (
    list_name   text        NOT NULL CHECK (list_name IN
                    ('sido', 'locate', 'cartype1', 'cartype2', 'ton', 'volume', 'weight')),
    sort_order  integer     NOT NULL DEFAULT 0,
    name        varchar(39) NOT NULL,
    PRIMARY KEY (list_name, name)
);
CREATE INDEX ref_lists_order ON ref_lists (list_name, sort_order);

-- The lists every office starts with.
INSERT INTO ref_lists (list_name, sort_order, name) VALUES
 ('sido', 1, '서울'), ('sido', 2, '경기'), ('sido', 3, '인천'), ('sido', 4, '강원'),
 ('sido', 5, '충북'), ('sido', 6, '충남'), ('sido', 7, '대전'), ('sido', 8, '세종'),
 ('sido', 9, '전북'), ('sido', 10, '전남'), ('sido', 11, '광주'), ('sido', 12, '경북'),
 ('sido', 13, '경남'), ('sido', 14, '대구'), ('sido', 15, '울산'), ('sido', 16, '부산'),
 ('sido', 17, '제주'),
 ('cartype1', 1, '카고'), ('cartype1', 2, '탑'), ('cartype1', 3, '윙바디'), ('cartype1', 4, '냉동탑'),
 ('cartype2', 1, '카고'), ('cartype2', 2, '탑'), ('cartype2', 3, '윙바디'), ('cartype2', 4, '냉동탑'),
 ('cartype2', 5, '리프트'), ('cartype2', 6, '축차'),
 ('ton', 1, '1'), ('ton', 2, '1.4'), ('ton', 3, '2.5'), ('ton', 4, '3.5'), ('ton', 5, '5'),
 ('ton', 6, '8'), ('ton', 7, '11'), ('ton', 8, '15'), ('ton', 9, '25'),
 ('volume', 1, '소형'), ('volume', 2, '중형'), ('volume', 3, '대형'),
 ('weight', 1, '5kg 이하'), ('weight', 2, '10kg 이하'), ('weight', 3, '20kg 이하'), ('weight', 4, '30kg 이상');
