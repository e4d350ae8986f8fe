-- The customer page's searches (ca_CustomerFind4, ca_CustomerNoAddFind: the
-- full row; ca_CustomerDupSearch1, ca_CustomerFindEx1b: the short row), in
-- the order the client binds them. No password leaves the server: the
-- password columns are always empty.
CREATE TYPE corv_customer_list_row AS (
    customer_id integer, name text, tel text, base_dong text, col6 text, address text,
    corporate smallint, done_count integer, mileage integer, col12 boolean,
    first_use timestamp, last_use timestamp, order_memo text, col16 text, manager_tel text,
    biz_name text, col17 integer, registered timestamp, col21 text, memo text,
    pos_x integer, pos_y integer, no_baecha_happycall boolean, no_done_happycall boolean, col20 boolean,
    biz_id integer, dept text, pay_kind integer, manager text, web_id text, web_pwd text,
    mobile text, salesman text, tel2 text, tel_plain text);

CREATE TYPE corv_customer_short_row AS (
    customer_id integer, name text, tel text, base_dong text, col6 text, address text,
    corporate smallint, done_count integer, mileage integer, col12 boolean,
    first_use timestamp, last_use timestamp, order_memo text, col16 text, manager_tel text,
    biz_name text, col17 integer, registered timestamp, col21 text, memo text,
    pos_x integer, pos_y integer, no_baecha_happycall boolean, col20 boolean,
    biz_id integer, dept text, pay_kind integer, manager text, web_id text, web_pwd text,
    mobile text, salesman text);

-- The phone-suffix search: the digits of the main phone and the mobile, each
-- followed by a blank, so that "ends with 5678" is LIKE '%5678 %'.
CREATE INDEX customers_phone_ends_trgm ON customers
    USING gin ((regexp_replace(tel, '[^0-9]', '', 'g') || ' ' || regexp_replace(mobile, '[^0-9]', '', 'g') || ' ')
               gin_trgm_ops);
-- Duplicates by the digits of the main phone, per company: read in that
-- order from the index alone.
CREATE INDEX customers_company_phone_digits
    ON customers (company_id, (regexp_replace(tel, '[^0-9]', '', 'g')), customer_id);
CREATE INDEX customers_company_registered ON customers (company_id, registered);
CREATE INDEX customers_company_last_use ON customers (company_id, last_use);
