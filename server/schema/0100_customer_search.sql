-- Searches of the customer and rider popups: substring matches on names and
-- phone numbers over tens of thousands of customers go through trigram indexes.
CREATE EXTENSION IF NOT EXISTS pg_trgm;

CREATE INDEX customers_name_trgm ON customers USING gin (name gin_trgm_ops);
-- The three phone numbers, digits only, separated by blanks. The search
-- functions use exactly this expression.
CREATE INDEX customers_phones_trgm ON customers
    USING gin ((regexp_replace(tel || ' ' || manager_tel || ' ' || tel2, '[^0-9 ]', '', 'g')) gin_trgm_ops);
CREATE INDEX customers_orgunit_trgm ON customers
    USING gin ((dept || ' ' || manager) gin_trgm_ops);
CREATE INDEX customers_bizname_trgm ON customers USING gin (biz_name gin_trgm_ops);
CREATE INDEX riders_name_trgm ON riders USING gin (name gin_trgm_ops);
CREATE INDEX tbOrder_customer_day ON tbOrder (customer_id, dt_register);

-- One row of the customer autocomplete's search (ca_CustomerSelect6/7), in
-- the order the client binds it. Column 18 carries the customer's company.
CREATE TYPE corv_customer_row AS (
    customer_id integer, name text, tel text, col4 text, base_dong text, col6 text, address text,
    corporate smallint, done_count smallint, col10 integer, mileage integer, col12 boolean,
    first_use timestamp, last_use timestamp, order_memo text, col16 text, col17 smallint,
    company_id integer, col19 smallint, col20 boolean, col21 text, memo text, biz_name text,
    col24 integer, pos_x integer, pos_y integer, no_baecha_happycall boolean, dept text, manager text,
    col30 text, pay_kind integer, place_no1 integer, place_no2 integer, col34 integer, col35 integer,
    col36 integer, manager_tel text, tel2 text, col39 integer, col40 integer, col41 integer,
    price_type integer, col43 text, col44 text);
