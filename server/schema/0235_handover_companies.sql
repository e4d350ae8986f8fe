-- The companies an order can be handed over to, by region: the regions, each
-- company's place in its region's tree (level 0 head, 1 branch, 2 office
-- under a branch), and the companies each company keeps as designated
-- targets. A company without a tree row is listed under region 0 (미정).
CREATE TABLE IF NOT EXISTS handover_regions (
    region_id integer     PRIMARY KEY,
    name      varchar(40) NOT NULL
);

CREATE TABLE IF NOT EXISTS handover_tree (
    company_id integer  PRIMARY KEY REFERENCES companies,
    region_id  integer  NOT NULL DEFAULT 0,
    level      smallint NOT NULL DEFAULT 0,
    parent_id  integer  NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS handover_bookmarks (
    company_id integer     NOT NULL REFERENCES companies,
    target_id  integer     NOT NULL REFERENCES companies,
    name       varchar(40) NOT NULL DEFAULT '',
    PRIMARY KEY (company_id, target_id)
);
