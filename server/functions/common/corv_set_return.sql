-- A function that returns rows and also a return value keeps the return value
-- here; the client reads (and clears) it after the fetch.
CREATE OR REPLACE FUNCTION corv_set_return(p_value integer) RETURNS void
LANGUAGE sql AS $$ SELECT set_config('corvantis.rv', p_value::text, false) $$;
