-- The region's administrative tree as the base-district dialog lists it:
-- provinces (codes up to 99), cities (100-9999) and dongs (10000 and above,
-- the dong codes the section fares and the registered places carry).
CREATE TABLE region_dongs (
    code     integer     PRIMARY KEY CHECK (code > 0),
    sido     varchar(79) NOT NULL,
    sigungu  varchar(79) NOT NULL DEFAULT '',
    dong     varchar(79) NOT NULL DEFAULT ''
);

-- Base districts: within one company and fare type each dong belongs to at
-- most one base dong, whose section fares price it (a dong without a row
-- stands for itself). changed_by is the operator who registered it.
CREATE TABLE base_dongs (
    company_id  integer      NOT NULL REFERENCES companies,
    fare_type   integer      NOT NULL,
    dong_code   integer      NOT NULL,
    base_code   integer      NOT NULL,
    changed_by  integer      NOT NULL DEFAULT 0,
    changed     timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    PRIMARY KEY (company_id, fare_type, dong_code)
);
CREATE INDEX base_dongs_base ON base_dongs (company_id, fare_type, base_code);
