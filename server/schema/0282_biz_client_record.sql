-- The business client's whole record as its editor keeps it, one name per
-- company, and the members of a client found by the client.
ALTER TABLE biz_clients
    ADD COLUMN owner               varchar(40)   NOT NULL DEFAULT '',   -- 대표자
    ADD COLUMN fax                 varchar(40)   NOT NULL DEFAULT '',
    ADD COLUMN discount_kind       integer       NOT NULL DEFAULT 0,    -- 0 금액, 1 비율
    ADD COLUMN discount            integer       NOT NULL DEFAULT 0,
    ADD COLUMN discount_base       integer       NOT NULL DEFAULT 0,
    ADD COLUMN dong                varchar(40)   NOT NULL DEFAULT '',   -- base dong
    ADD COLUMN distance_fare       integer       NOT NULL DEFAULT 0,
    ADD COLUMN mileage_base        integer       NOT NULL DEFAULT 0,
    ADD COLUMN mileage_amount      integer       NOT NULL DEFAULT 0,
    ADD COLUMN mileage_unit        integer       NOT NULL DEFAULT 0,    -- 0 %, 1 원
    ADD COLUMN mileage_pay_kinds   integer       NOT NULL DEFAULT 0,
    ADD COLUMN limit_amount        integer       NOT NULL DEFAULT 0,
    ADD COLUMN limit_mode          integer       NOT NULL DEFAULT 0,    -- 0 monthly, 1 weekly
    ADD COLUMN limit_day           integer       NOT NULL DEFAULT 1,    -- day of month, or 1 Sunday - 7 Saturday
    ADD COLUMN address             varchar(2047) NOT NULL DEFAULT '',
    ADD COLUMN lot_main            integer       NOT NULL DEFAULT 0,
    ADD COLUMN lot_sub             integer       NOT NULL DEFAULT 0,
    ADD COLUMN pos_x               integer       NOT NULL DEFAULT 0,
    ADD COLUMN pos_y               integer       NOT NULL DEFAULT 0,
    ADD COLUMN dong_code           integer       NOT NULL DEFAULT 0,
    ADD COLUMN map_text            varchar(2047) NOT NULL DEFAULT '',   -- 약도
    ADD COLUMN memo                varchar(2047) NOT NULL DEFAULT '',
    ADD COLUMN summary             varchar(2047) NOT NULL DEFAULT '',   -- 적요
    ADD COLUMN tax_mode            integer       NOT NULL DEFAULT 0,    -- 0 발행안함, 1 별도, 2 포함
    ADD COLUMN coupon_mode         integer       NOT NULL DEFAULT 0,    -- 0 지급, 1 공제
    ADD COLUMN quick_coupon_base   integer       NOT NULL DEFAULT 0,
    ADD COLUMN quick_coupon_value  integer       NOT NULL DEFAULT 0,
    ADD COLUMN quick_dc            integer       NOT NULL DEFAULT 0,
    ADD COLUMN quick_dc_unit       integer       NOT NULL DEFAULT 0,    -- 0 원, 1 %
    ADD COLUMN cargo_coupon_base   integer       NOT NULL DEFAULT 0,
    ADD COLUMN cargo_coupon_value  integer       NOT NULL DEFAULT 0,
    ADD COLUMN cargo_dc            integer       NOT NULL DEFAULT 0,
    ADD COLUMN cargo_dc_unit       integer       NOT NULL DEFAULT 0,
    ADD COLUMN registered          timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    ADD COLUMN registered_by       integer       NOT NULL DEFAULT 0,    -- operator who added it
    ADD COLUMN saved_by            integer       NOT NULL DEFAULT 0;    -- operator of the last save

CREATE UNIQUE INDEX biz_clients_name_unique ON biz_clients (company_id, name);

-- The members of a client.
CREATE INDEX customers_biz ON customers (col24) WHERE col24 > 0;
