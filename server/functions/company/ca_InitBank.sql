-- The banks of the account field, by code.
CREATE OR REPLACE FUNCTION ca_InitBank()
RETURNS TABLE (bank_code integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT b.bank_code, b.name::text FROM banks b ORDER BY b.bank_code
$$;
GRANT EXECUTE ON FUNCTION ca_InitBank() TO corvantis;
