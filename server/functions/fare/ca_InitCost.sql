-- Fee table rows of a head office and its branches: fee, second value, company.
CREATE OR REPLACE FUNCTION ca_InitCost(p_parent integer)
RETURNS TABLE (cost integer, receipts integer, co_id integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_parent(p_parent);
    SELECT t.Cost, t.Receipts, t.CoID FROM tbCost t
      JOIN companies c ON c.company_id = t.CoID
     WHERE c.parent_code = p_parent
     ORDER BY t.CoID, t.Cost, t.cost_id
$$;
GRANT EXECUTE ON FUNCTION ca_InitCost(integer) TO corvantis;
