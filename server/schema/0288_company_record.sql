-- The company record: identity, bank account, tax-invoice issuer, the
-- operating settings the server applies to the company's orders and riders,
-- and the fare settings kept for a new company. Texts keep the widths the
-- client reads them with.

ALTER TABLE companies
    ADD COLUMN representative      varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN mobile              varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN biz_description     varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN bank_name           varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN account_no          varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN key_phone           varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN company_fee         integer      NOT NULL DEFAULT 0,
    ADD COLUMN wait_intake_first   integer      NOT NULL DEFAULT 0,
    ADD COLUMN web_block_mode      integer      NOT NULL DEFAULT 0,  -- 0 allowed, 1 all blocked, 2 by hours
    ADD COLUMN distance1_km        integer      NOT NULL DEFAULT 0,
    ADD COLUMN default_car         integer      NOT NULL DEFAULT 0,
    ADD COLUMN own_distance_limit  integer      NOT NULL DEFAULT 0,
    ADD COLUMN biz_reg_no          varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN web_block_start     varchar(4)   NOT NULL DEFAULT '',  -- HHMM
    ADD COLUMN web_block_end       varchar(4)   NOT NULL DEFAULT '',
    ADD COLUMN happy_call_sms      integer      NOT NULL DEFAULT 0,
    ADD COLUMN share_mode          smallint     NOT NULL DEFAULT 0,   -- 0, 1, 2 or 4
    ADD COLUMN tax_name            varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN tax_representative  varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN tax_mobile          varchar(19)  NOT NULL DEFAULT '',
    ADD COLUMN tax_address         varchar(511) NOT NULL DEFAULT '',
    ADD COLUMN tax_biz_type        varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN tax_biz_item        varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN tax_email           varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN center1_code        integer      NOT NULL DEFAULT 0,
    ADD COLUMN auto_share          integer      NOT NULL DEFAULT 0,
    ADD COLUMN share_own_to_group  integer      NOT NULL DEFAULT 0,   -- minutes
    ADD COLUMN share_group_to_coa  integer      NOT NULL DEFAULT 0,
    ADD COLUMN share_coa_to_all    integer      NOT NULL DEFAULT 0,
    ADD COLUMN release_time1       integer      NOT NULL DEFAULT 0,   -- minutes
    ADD COLUMN auto_release        integer      NOT NULL DEFAULT 0,
    ADD COLUMN distance2_km        integer      NOT NULL DEFAULT 0,
    ADD COLUMN distance3_km        integer      NOT NULL DEFAULT 0,
    ADD COLUMN release_time2       integer      NOT NULL DEFAULT 0,
    ADD COLUMN release_time3       integer      NOT NULL DEFAULT 0,
    ADD COLUMN map_key1            varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN map_key2            varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN bank_code           integer      NOT NULL DEFAULT 0,
    ADD COLUMN account_holder      varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN grade2_delay_s      integer      NOT NULL DEFAULT 0,
    ADD COLUMN grade3_delay_s      integer      NOT NULL DEFAULT 0,
    ADD COLUMN program_share_bits  integer      NOT NULL DEFAULT 0,   -- 1, 2, 8 and 4 when any
    ADD COLUMN share_all_to_program integer     NOT NULL DEFAULT 0,   -- minutes
    ADD COLUMN memo                varchar(127) NOT NULL DEFAULT '',
    ADD COLUMN company_withdraw_floor integer   NOT NULL DEFAULT 100000,
    ADD COLUMN rider_withdraw_floor   integer   NOT NULL DEFAULT 0,
    ADD COLUMN rider_daily_withdraw   integer   NOT NULL DEFAULT 0,
    ADD COLUMN center2_code        integer      NOT NULL DEFAULT 0,
    ADD COLUMN company_kind        integer      NOT NULL DEFAULT 0;   -- 0 본사, 1 지사, as added

-- New company codes; a code taken already is skipped. Company codes stay
-- within the 16-bit head-office and centre codes.
CREATE SEQUENCE company_code_seq START 5000 MAXVALUE 32767;

-- Banks of the account field.
CREATE TABLE banks (
    bank_code  integer      PRIMARY KEY,
    name       varchar(39)  NOT NULL
);
INSERT INTO banks (bank_code, name) VALUES
    (2, '산업은행'), (3, '기업은행'), (4, '국민은행'), (7, '수협은행'), (11, '농협은행'),
    (20, '우리은행'), (23, 'SC제일은행'), (27, '씨티은행'), (31, '대구은행'), (32, '부산은행'),
    (34, '광주은행'), (35, '제주은행'), (37, '전북은행'), (39, '경남은행'), (45, '새마을금고'),
    (48, '신협'), (71, '우체국'), (81, '하나은행'), (88, '신한은행'), (89, '케이뱅크'),
    (90, '카카오뱅크'), (92, '토스뱅크');

-- Fare settings of a company, kept when it is created.
CREATE TABLE company_price_settings (
    company_id     integer  PRIMARY KEY REFERENCES companies,
    quick_rider    integer  NOT NULL DEFAULT 0,
    subway_rider   integer  NOT NULL DEFAULT 0,
    company_amount integer  NOT NULL DEFAULT 0,
    rider_count    integer  NOT NULL DEFAULT 0,
    coalition_fee  integer  NOT NULL DEFAULT 0,
    mutual_fee     integer  NOT NULL DEFAULT 0,
    start1         date,
    start2         date,
    start3         date,
    daily_fee      integer  NOT NULL DEFAULT 0,
    daily_fee_date date,
    value13        integer  NOT NULL DEFAULT 0,
    changed        timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

-- Server-wide texts.
CREATE TABLE server_text_settings (
    name   text  PRIMARY KEY,
    value  text  NOT NULL
);
-- The password a new company login gets when none is typed and the operator
-- accepts it. Only its hash is stored with the login.
INSERT INTO server_text_settings (name, value) VALUES ('company_default_password', '9713');
