-- The server's clock, as the client's version query reads it.
CREATE OR REPLACE FUNCTION GetDate() RETURNS timestamp(3)
LANGUAGE sql STABLE AS $$ SELECT localtimestamp(3) $$;
