-- The member record of a logged-in company: one row of 42 columns, or none
-- for a company that is not registered or was deleted.
CREATE OR REPLACE FUNCTION ca_InitMember(p_company integer)
RETURNS TABLE (
    member_state smallint, parent_code smallint, member_value integer,
    c4 boolean, c5 boolean, c6 boolean,
    group_code smallint, c8 smallint, col6 smallint, col7 smallint,
    col8 integer, col9 integer, col10 smallint, order_init_value smallint,
    col12 smallint, center_code smallint, c17 integer,
    c18 smallint, c19 smallint, c20 smallint, c21 smallint, c22 smallint,
    master_code integer, c24 integer, link_code integer,
    tel text, c27 text, name text, share_group_id integer,
    order_state_mode integer, default_client_mode integer, default_price_type integer,
    share_group_riders boolean, rider_functions boolean, company_no smallint,
    c36 text, c37 text, card_merchant_id text, share_default smallint,
    coali_name text, c41 text, c42 text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.member_state, c.parent_code, c.member_value,
           false, false, false,
           c.group_code, 0::smallint, c.col6, c.col7,
           c.col8, c.col9, c.col10, c.order_init_value,
           c.col12, c.center_code, 0,
           0::smallint, 0::smallint, 0::smallint, 0::smallint, 0::smallint,
           c.master_code, 0, c.link_code,
           c.tel, ''::text, left(c.name, 19), c.share_group_id,
           c.order_state_mode, c.default_client_mode, c.default_price_type,
           c.share_group_riders, c.rider_functions, c.company_no,
           ''::text, ''::text, c.card_merchant_id, c.share_default,
           COALESCE(co.name, ''), ''::text, ''::text
      FROM companies c
      LEFT JOIN coalitions co ON co.coalition_id = c.coalition_id
     WHERE c.company_id = p_company AND NOT c.deleted
$$;
GRANT EXECUTE ON FUNCTION ca_InitMember(integer) TO corvantis;
