-- Logs an export of customer data: company, operator name, kind of screen, rows.
CREATE OR REPLACE FUNCTION ca_WriteCuFindLog(p_company integer, p_operator text, p_kind integer, p_count integer)
RETURNS integer
LANGUAGE sql AS $$
    INSERT INTO customer_export_log (company_id, operator_name, kind, row_count)
    VALUES (p_company, COALESCE(p_operator, ''), p_kind, p_count);
    SELECT 1;
$$;
