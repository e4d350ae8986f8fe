-- Fare items and new cost types of a company: id and name, in display order.
CREATE OR REPLACE FUNCTION ca_GetCostItem(p_company integer)
RETURNS TABLE (item_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT item_id, name::text FROM cost_items
     WHERE company_id = p_company ORDER BY sort_order, item_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetCostItem(integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetNewCostType(p_company integer)
RETURNS TABLE (type_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT type_id, name::text FROM new_cost_types
     WHERE company_id = p_company ORDER BY sort_order, type_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetNewCostType(integer) TO corvantis;
