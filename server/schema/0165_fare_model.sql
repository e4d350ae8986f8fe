-- The fare model the fare lookups price orders from: section fares between
-- two dongs (six vehicle amounts), distance fares where no section fare
-- exists, customer discounts, and the right to change them.

-- Section fares. Companies of the new fare scheme and the fare-type
-- companies key them by dong ids and fare type (by_id); all others by dong
-- names. A fare of a business client carries its biz_id (0 = basic fare).
-- Amounts in won, in vehicle order: 오토바이, 다마스, 라보, 밴, 트럭, 지하철.
CREATE TABLE fare_sections (
    fare_id        serial       PRIMARY KEY,
    company_id     integer      NOT NULL REFERENCES companies,
    by_id          boolean      NOT NULL,
    fare_type      integer      NOT NULL DEFAULT 0,
    biz_id         integer      NOT NULL DEFAULT 0,
    start_dong_id  integer      NOT NULL DEFAULT 0,
    start_dong     varchar(39)  NOT NULL DEFAULT '',
    start_sido     varchar(39)  NOT NULL DEFAULT '',
    start_sigungu  varchar(39)  NOT NULL DEFAULT '',
    dest_dong_id   integer      NOT NULL DEFAULT 0,
    dest_dong      varchar(39)  NOT NULL DEFAULT '',
    dest_sido      varchar(39)  NOT NULL DEFAULT '',
    dest_sigungu   varchar(39)  NOT NULL DEFAULT '',
    fare_auto      integer      NOT NULL DEFAULT 0 CHECK (fare_auto >= 0),
    fare_damas     integer      NOT NULL DEFAULT 0 CHECK (fare_damas >= 0),
    fare_labo      integer      NOT NULL DEFAULT 0 CHECK (fare_labo >= 0),
    fare_van       integer      NOT NULL DEFAULT 0 CHECK (fare_van >= 0),
    fare_truck     integer      NOT NULL DEFAULT 0 CHECK (fare_truck >= 0),
    fare_subway    integer      NOT NULL DEFAULT 0 CHECK (fare_subway >= 0),
    changed_by     integer      NOT NULL DEFAULT 0,
    changed        timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    CHECK (NOT by_id OR (start_dong_id > 0 AND dest_dong_id > 0)),
    CHECK (by_id OR (start_dong <> '' AND dest_dong <> ''))
);
CREATE UNIQUE INDEX fare_sections_ids ON fare_sections
    (company_id, fare_type, biz_id, start_dong_id, dest_dong_id) WHERE by_id;
CREATE UNIQUE INDEX fare_sections_names ON fare_sections
    (company_id, biz_id, start_dong, dest_dong) WHERE NOT by_id;

-- Distance fares: base_fare up to base_km, then extra_fare for every further
-- extra_km started. Kind 1 is the company's basic distance fare, kind 0 the
-- fare between two provinces (either direction).
CREATE TABLE fare_distances (
    distance_id  serial       PRIMARY KEY,
    company_id   integer      NOT NULL REFERENCES companies,
    base_fare    integer      NOT NULL DEFAULT 0 CHECK (base_fare >= 0),
    base_km      integer      NOT NULL DEFAULT 0 CHECK (base_km >= 0),
    extra_fare   integer      NOT NULL DEFAULT 0 CHECK (extra_fare >= 0),
    extra_km     integer      NOT NULL DEFAULT 0 CHECK (extra_km >= 0),
    kind         integer      NOT NULL DEFAULT 1 CHECK (kind IN (0, 1)),
    region1      varchar(79)  NOT NULL DEFAULT '',
    region2      varchar(79)  NOT NULL DEFAULT '',
    changed_by   integer      NOT NULL DEFAULT 0,
    changed      timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX fare_distances_company ON fare_distances (company_id, kind);

-- A customer's discount: an amount in won, or a percentage of the basic fare.
CREATE TABLE fare_customer_discounts (
    customer_id  integer PRIMARY KEY REFERENCES customers ON DELETE CASCADE,
    amount       integer NOT NULL CHECK (amount >= 0),
    percent      boolean NOT NULL DEFAULT false
);

-- Fare types keep a memo and the time they were registered.
ALTER TABLE new_cost_types ADD COLUMN memo varchar(255) NOT NULL DEFAULT '';
ALTER TABLE new_cost_types ADD COLUMN registered timestamp(0) NOT NULL DEFAULT localtimestamp(0);

-- The right to change the company's fare tables and fare types.
ALTER TABLE operators ADD COLUMN right_fare_table boolean NOT NULL DEFAULT false;
