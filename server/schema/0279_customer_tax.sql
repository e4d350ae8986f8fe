-- The customer record dialog's further fields: who registered the customer
-- and the customer's tax-invoice data. The business address keeps its full
-- text (as wide as the customer's address).
ALTER TABLE customers
    ADD COLUMN registered_by  integer       NOT NULL DEFAULT 0,   -- operator who registered it
    ADD COLUMN tax_reg_no     varchar(39)   NOT NULL DEFAULT '',  -- 사업자번호
    ADD COLUMN tax_company    varchar(39)   NOT NULL DEFAULT '',  -- 회사명
    ADD COLUMN tax_biz_type   varchar(39)   NOT NULL DEFAULT '',  -- 업태
    ADD COLUMN tax_biz_item   varchar(39)   NOT NULL DEFAULT '',  -- 종목
    ADD COLUMN tax_owner      varchar(39)   NOT NULL DEFAULT '',  -- 대표자
    ADD COLUMN tax_email      varchar(39)   NOT NULL DEFAULT '',
    ADD COLUMN tax_mobile     varchar(39)   NOT NULL DEFAULT '',
    ADD COLUMN tax_address    varchar(2047) NOT NULL DEFAULT '';  -- 사업장주소
