-- A company's fees and their dates as its settings window keeps them, the
-- four fare-type amounts of a company, and a business client's
-- e-tax-invoice data.
ALTER TABLE company_price_settings
    ADD COLUMN saved_by integer NOT NULL DEFAULT 0;   -- operator of the last save

CREATE TABLE company_cost_types (
    company_id  integer       PRIMARY KEY REFERENCES companies,
    type_a      integer       NOT NULL DEFAULT 0,
    type_b      integer       NOT NULL DEFAULT 0,
    type_c      integer       NOT NULL DEFAULT 0,
    type_d      integer       NOT NULL DEFAULT 0,
    changed     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);

CREATE TABLE biz_client_tax_info (
    biz_id         integer       PRIMARY KEY REFERENCES biz_clients ON DELETE CASCADE,
    biz_no         varchar(39)   NOT NULL DEFAULT '',   -- 사업자 번호
    client_name    varchar(39)   NOT NULL DEFAULT '',
    ceo_name       varchar(39)   NOT NULL DEFAULT '',
    biz_type       varchar(39)   NOT NULL DEFAULT '',   -- 업태
    biz_item       varchar(39)   NOT NULL DEFAULT '',   -- 종목
    dept_name      varchar(39)   NOT NULL DEFAULT '',
    contact_name   varchar(39)   NOT NULL DEFAULT '',
    mobile         varchar(39)   NOT NULL DEFAULT '',
    email          varchar(39)   NOT NULL DEFAULT '',
    address        varchar(39)   NOT NULL DEFAULT '',
    send_mail      boolean       NOT NULL DEFAULT false,
    sms_on_issue   boolean       NOT NULL DEFAULT false,
    sms_on_issue2  boolean       NOT NULL DEFAULT false,
    saved_by       integer       NOT NULL DEFAULT 0,
    changed        timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
