CREATE OR REPLACE FUNCTION ca_InitSido() RETURNS TABLE (name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT * FROM corv_ref_list('sido')
$$;
GRANT EXECUTE ON FUNCTION ca_InitSido() TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetLocate() RETURNS TABLE (name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT * FROM corv_ref_list('locate')
$$;
GRANT EXECUTE ON FUNCTION ca_GetLocate() TO corvantis;

-- Vehicle kinds: list 1 for the small tonnages, list 2 for the larger ones.
CREATE OR REPLACE FUNCTION ca_InitCarType(p_list integer) RETURNS TABLE (name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT * FROM corv_ref_list('cartype' || p_list::text)
$$;
GRANT EXECUTE ON FUNCTION ca_InitCarType(integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_InitTon() RETURNS TABLE (name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT * FROM corv_ref_list('ton')
$$;
GRANT EXECUTE ON FUNCTION ca_InitTon() TO corvantis;

CREATE OR REPLACE FUNCTION ca_InitVolume() RETURNS TABLE (name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT * FROM corv_ref_list('volume')
$$;
GRANT EXECUTE ON FUNCTION ca_InitVolume() TO corvantis;

CREATE OR REPLACE FUNCTION ca_InitWeight() RETURNS TABLE (name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT * FROM corv_ref_list('weight')
$$;
GRANT EXECUTE ON FUNCTION ca_InitWeight() TO corvantis;
