-- The centre of a company of the logged-in head office (refused otherwise).
CREATE OR REPLACE FUNCTION corv_baecha_group_center(p_company integer)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    RETURN (SELECT c.center_code FROM companies c
             WHERE c.company_id = p_company AND c.parent_code = v_session.parent_code);
END $$;
