CREATE OR REPLACE FUNCTION ca_CustomerSelect6(p_company integer, p_kind integer, p_text text)
RETURNS SETOF corv_customer_row
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT * FROM corv_customer_select(p_company, p_kind, p_text, '')
$$;
GRANT EXECUTE ON FUNCTION ca_CustomerSelect6(integer, integer, text) TO corvantis;

CREATE OR REPLACE FUNCTION ca_CustomerSelect7(p_company integer, p_kind integer, p_text text, p_refine text)
RETURNS SETOF corv_customer_row
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT * FROM corv_customer_select(p_company, p_kind, p_text, p_refine)
$$;
GRANT EXECUTE ON FUNCTION ca_CustomerSelect7(integer, integer, text, text) TO corvantis;
