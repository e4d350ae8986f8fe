-- Company rows. The first 21 columns are the same in every company list:
-- id, centre, parent, group, phone-number list, col6, col7, col8, col9,
-- col10, order init value, col12, name, tel, cancel tel, fax, col17, col18,
-- col19, master code, col21. The lists differ in the columns after them.

-- Every company; after the shared columns, the company's happy-call SMS
-- default for new customers (0 none, 1 on dispatch, 2 on completion, else
-- both). The own-company lists and this one end with the defaults a new
-- order of the company takes: dispatch distance (km), vehicle kind, the
-- distance limit's automatic release and automatic sharing.
DROP FUNCTION IF EXISTS ca_AllCompany2(integer);
CREATE FUNCTION ca_AllCompany2(p_company integer)
RETURNS TABLE (
    company_id integer, center_code integer, parent_code integer, group_code integer,
    number_list text, col6 smallint, col7 smallint, col8 integer, col9 integer,
    col10 smallint, order_init_value smallint, col12 smallint,
    name text, tel text, cancel_tel text, fax text, col17 text,
    col18 smallint, col19 integer, master_code integer, col21 boolean,
    col22 integer, col23 integer, col24 integer, col25 integer,
    col26 boolean, col27 boolean, col28 boolean, col29 boolean,
    share_group_id integer, order_form_value integer, price_type integer,
    link_code integer, customer_value integer, company_no smallint,
    inner_share_id integer, order_flag1 boolean, order_flag2 boolean,
    happy_call_mode integer,
    dispatch_distance integer, default_car integer, auto_release integer, auto_share integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.company_id, c.center_code::integer, c.parent_code::integer, c.group_code::integer,
           c.number_list::text, c.col6, c.col7, c.col8, c.col9,
           c.col10, c.order_init_value, c.col12,
           c.name::text, c.tel::text, c.cancel_tel::text, c.fax::text, c.col17::text,
           c.col18, c.col19, c.master_code, c.col21,
           c.col22, c.col23, c.col24, c.col25,
           c.col26, c.col27, c.col28, c.col29,
           c.share_group_id, c.order_form_value, c.price_type,
           c.link_code, c.customer_value, c.company_no,
           c.inner_share_id::integer, c.order_flag1, c.order_flag2,
           c.happy_call_sms,
           c.distance1_km, c.default_car, c.auto_release, c.auto_share
      FROM companies c
     WHERE NOT c.deleted
     ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_AllCompany2(integer) TO corvantis;

DROP FUNCTION IF EXISTS ca_OurCompany1(integer);
CREATE FUNCTION ca_OurCompany1(p_company integer)
RETURNS TABLE (
    company_id integer, center_code integer, parent_code integer, group_code integer,
    number_list text, col6 smallint, col7 smallint, col8 integer, col9 integer,
    col10 smallint, order_init_value smallint, col12 smallint,
    name text, tel text, cancel_tel text, fax text, col17 text,
    col18 smallint, col19 integer, master_code integer, col21 boolean,
    share_group_id integer, order_form_value integer, price_type integer,
    customer_value integer, company_no smallint, inner_share_id smallint,
    order_flag1 boolean, order_flag2 boolean,
    dispatch_distance integer, default_car integer, auto_release integer, auto_share integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.company_id, c.center_code::integer, c.parent_code::integer, c.group_code::integer,
           c.number_list::text, c.col6, c.col7, c.col8, c.col9,
           c.col10, c.order_init_value, c.col12,
           c.name::text, c.tel::text, c.cancel_tel::text, c.fax::text, c.col17::text,
           c.col18, c.col19, c.master_code, c.col21,
           c.share_group_id, c.order_form_value, c.price_type,
           c.customer_value, c.company_no, c.inner_share_id,
           c.order_flag1, c.order_flag2,
           c.distance1_km, c.default_car, c.auto_release, c.auto_share
      FROM companies c
     WHERE c.company_id IN (SELECT corv_own_companies(p_company))
     ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_OurCompany1(integer) TO corvantis;

-- The companies of the logged-in company's coalition (sharing partners).
CREATE OR REPLACE FUNCTION ca_CoaCompany(p_company integer)
RETURNS TABLE (
    company_id integer, center_code integer, parent_code integer, group_code integer,
    number_list text, col6 smallint, col7 smallint, col8 integer, col9 integer,
    col10 smallint, order_init_value smallint, col12 smallint,
    name text, tel text, cancel_tel text, fax text, col17 text,
    col18 smallint, col19 integer, master_code integer, col21 boolean,
    share_group_id integer, order_form_value integer, price_type integer,
    customer_value integer, company_no smallint, inner_share_id smallint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.company_id, c.center_code::integer, c.parent_code::integer, c.group_code::integer,
           c.number_list::text, c.col6, c.col7, c.col8, c.col9,
           c.col10, c.order_init_value, c.col12,
           c.name::text, c.tel::text, c.cancel_tel::text, c.fax::text, c.col17::text,
           c.col18, c.col19, c.master_code, c.col21,
           c.share_group_id, c.order_form_value, c.price_type,
           c.customer_value, c.company_no, c.inner_share_id
      FROM companies c
      JOIN companies m ON m.company_id = p_company
     WHERE NOT c.deleted AND m.coalition_id IS NOT NULL AND c.coalition_id = m.coalition_id
     ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_CoaCompany(integer) TO corvantis;

-- The companies offered to an operator: the ones listed for the operator
-- when its scope is the list (operators.all_companies), else the operator's
-- head office and branches.
DROP FUNCTION IF EXISTS ca_OurCompany2(integer, integer);
CREATE FUNCTION ca_OurCompany2(p_company integer, p_user integer)
RETURNS TABLE (
    company_id integer, center_code integer, parent_code integer, group_code integer,
    number_list text, col6 smallint, col7 smallint, col8 integer, col9 integer,
    col10 smallint, order_init_value smallint, col12 smallint,
    name text, tel text, cancel_tel text, fax text, col17 text,
    col18 smallint, col19 integer, master_code integer, col21 boolean,
    share_group_id integer, order_form_value integer, price_type integer,
    customer_value integer, company_no smallint, inner_share_id integer,
    order_flag1 boolean, list_value smallint,
    dispatch_distance integer, default_car integer, auto_release integer, auto_share integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.company_id, c.center_code::integer, c.parent_code::integer, c.group_code::integer,
           c.number_list::text, c.col6, c.col7, c.col8, c.col9,
           c.col10, c.order_init_value, c.col12,
           c.name::text, c.tel::text, c.cancel_tel::text, c.fax::text, c.col17::text,
           c.col18, c.col19, c.master_code, c.col21,
           c.share_group_id, c.order_form_value, c.price_type,
           c.customer_value, c.company_no, c.inner_share_id::integer,
           c.order_flag1, c.list_value,
           c.distance1_km, c.default_car, c.auto_release, c.auto_share
      FROM companies c
     WHERE NOT c.deleted
       AND CASE WHEN EXISTS (SELECT 1 FROM operator_companies oc
                              JOIN operators o ON o.user_id = oc.user_id
                             WHERE oc.user_id = p_user AND o.all_companies
                               AND o.company_id IN (SELECT corv_own_companies(p_company)))
                THEN c.company_id IN (SELECT oc.company_id FROM operator_companies oc WHERE oc.user_id = p_user)
                ELSE c.company_id IN (SELECT corv_own_companies(p_company))
           END
     ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_OurCompany2(integer, integer) TO corvantis;
