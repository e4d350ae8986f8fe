-- The checks of the two shared-order lists: the company must be of the
-- logged-in head office, and so must the call centre and the company group
-- the call carries. Returns the company's own companies (whose orders go
-- out whole).
CREATE OR REPLACE FUNCTION corv_share_list_own(p_company integer, p_center integer, p_group integer)
RETURNS integer[]
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r session_backends;
BEGIN
    -- Assigned, not performed: a refusal's context then names no statement.
    r := corv_check_own_company(p_company);
    r := corv_check_center(p_center);
    r := corv_check_group(p_group);
    RETURN corv_order_own_companies(p_company);
END $$;
