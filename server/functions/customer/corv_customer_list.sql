-- The customer page's searches: the right they need, the class filter and
-- the two row layouts (see schema 0294).

-- Whether the session's operator holds the right 고객관리.
CREATE OR REPLACE FUNCTION corv_has_customer_admin() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT corv_has_right('customer_admin')
$$;

-- The searches need the right 고객관리 and a company of the session's head office.
-- Returns the session's row.
CREATE OR REPLACE FUNCTION corv_check_customer_search(p_company integer) RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    r session_backends := corv_check_company(p_company);
BEGIN
    IF NOT corv_has_customer_admin() THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'the operator logged in has no right to manage customers';
    END IF;
    RETURN r;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

-- The class filter of the searches: -1 every customer, 0 individuals, 1
-- shops (the company-customer flag set).
CREATE OR REPLACE FUNCTION corv_customer_class_ok(p_corporate smallint, p_class integer) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_class WHEN 0 THEN p_corporate = 0 WHEN 1 THEN p_corporate <> 0 ELSE true END
$$;

CREATE OR REPLACE FUNCTION corv_customer_list_row(c customers) RETURNS corv_customer_list_row
LANGUAGE sql STABLE AS $$
    SELECT ROW(c.customer_id, c.name::text, c.tel::text, c.base_dong::text, c.col6::text, c.address::text,
               c.corporate, c.done_count::integer, c.mileage, c.col12,
               c.first_use, c.last_use, c.order_memo::text, c.col16::text, c.manager_tel::text,
               c.biz_name::text, c.col17::integer, c.registered, c.col21::text, c.memo::text,
               c.pos_x, c.pos_y, c.no_baecha_happycall, c.no_done_happycall, c.col20,
               c.col24, c.dept::text, c.pay_kind, c.manager::text, c.web_id::text, ''::text,
               c.mobile::text, c.salesman_name::text, c.tel2::text, c.tel_plain::text)::corv_customer_list_row
$$;

CREATE OR REPLACE FUNCTION corv_customer_short_row(c customers) RETURNS corv_customer_short_row
LANGUAGE sql STABLE AS $$
    SELECT ROW(c.customer_id, c.name::text, c.tel::text, c.base_dong::text, c.col6::text, left(c.address, 511),
               c.corporate, c.done_count::integer, c.mileage, c.col12,
               c.first_use, c.last_use, c.order_memo::text, c.col16::text, c.manager_tel::text,
               c.biz_name::text, c.col17::integer, c.registered, left(c.col21, 511), c.memo::text,
               c.pos_x, c.pos_y, c.no_baecha_happycall, c.col20,
               c.col24, c.dept::text, c.pay_kind, c.manager::text, c.web_id::text, ''::text,
               c.mobile::text, c.salesman_name::text)::corv_customer_short_row
$$;

-- A date argument of the searches: 'YYYY-MM-DD HH:MM:SS'; NULL for an empty
-- or unreadable text.
CREATE OR REPLACE FUNCTION corv_customer_search_date(p_text text) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF btrim(coalesce(p_text, '')) !~ '^\d{4}-\d{1,2}-\d{1,2}( \d{1,2}:\d{2}(:\d{2})?)?$' THEN
        RETURN NULL;
    END IF;
    RETURN btrim(p_text)::timestamp;
EXCEPTION WHEN others THEN
    RETURN NULL;
END $$;
