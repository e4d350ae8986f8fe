-- The password a new company login gets when the operator accepts the
-- default (server_text_settings company_default_password).
CREATE OR REPLACE FUNCTION ca_CompanyDefaultPwd()
RETURNS TABLE (password text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT COALESCE((SELECT s.value FROM server_text_settings s WHERE s.name = 'company_default_password'), '')
$$;
GRANT EXECUTE ON FUNCTION ca_CompanyDefaultPwd() TO corvantis;
