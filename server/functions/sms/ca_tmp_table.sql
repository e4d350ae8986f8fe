-- Work tables of the spreadsheet import ("deny_<company code>"): one text
-- column that the client fills by bulk copy. Only names of that form are
-- accepted, so a caller cannot create or drop any other table.
CREATE OR REPLACE FUNCTION corv_check_deny_table(p_name text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_name IS NULL OR p_name !~ '^deny_[0-9]{1,9}$' THEN
        RAISE EXCEPTION 'invalid work table name %', coalesce(p_name, '(null)')
            USING ERRCODE = '22023';
    END IF;
END $$;

-- Creates the work table, or empties it when it is left from an earlier run.
CREATE OR REPLACE FUNCTION ca_CreateTmpTable(p_name text) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM corv_check_deny_table(p_name);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %I (phone varchar(80) NOT NULL)', p_name);
    EXECUTE format('TRUNCATE %I', p_name);
    RETURN 1;
END $$;

CREATE OR REPLACE FUNCTION ca_DropTmpTable(p_name text) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM corv_check_deny_table(p_name);
    EXECUTE format('DROP TABLE IF EXISTS %I', p_name);
    RETURN 1;
END $$;
