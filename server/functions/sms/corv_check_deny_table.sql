-- Work tables of the spreadsheet import ("deny_<company code>"): one text
-- column that the client fills by bulk copy. Only names of that form, the
-- code written without leading zeros, are accepted, so a caller cannot
-- create or drop any other table.
CREATE OR REPLACE FUNCTION corv_check_deny_table(p_name text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_name IS NULL OR p_name !~ '^deny_[1-9][0-9]{0,8}$' THEN
        RAISE EXCEPTION 'invalid work table name %', left(coalesce(p_name, '(null)'), 40)
            USING ERRCODE = '22023';
    END IF;
END $$;
