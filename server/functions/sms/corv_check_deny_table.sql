-- Work tables of the spreadsheet import ("deny_<company code>"): one text
-- column that the client fills by bulk copy. Only names of that form are
-- accepted, so a caller cannot create or drop any other table, and only for
-- a company of the logged-in head office. The client may insert into the
-- table it asked for (nothing else: not read it, nor any other table).
CREATE OR REPLACE FUNCTION corv_check_deny_table(p_name text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_name IS NULL OR p_name !~ '^deny_[0-9]{1,9}$' THEN
        RAISE EXCEPTION 'invalid work table name %', coalesce(p_name, '(null)')
            USING ERRCODE = '22023';
    END IF;
END $$;
