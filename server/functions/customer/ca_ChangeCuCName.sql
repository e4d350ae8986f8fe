-- Renames the customers listed in the operator's selection table
-- (ca_CreateCuTempTable) and empties the table. Returns the number of
-- customers renamed (0 when the table is empty); -1 no selection table on
-- this connection; -2 the operator lacks the right 고객관리; -3 an empty name
-- or one longer than 39 characters; -4 the table lists a customer of another
-- head office (nothing renamed). Unknown ids are skipped.
CREATE OR REPLACE FUNCTION ca_ChangeCuCName(p_name text, p_table text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_name text := btrim(coalesce(p_name, ''));
    v_ids integer[];
    v_n integer;
BEGIN
    IF NOT corv_has_customer_admin() THEN
        RETURN -2;
    END IF;
    PERFORM corv_check_cu_table(p_table);
    IF to_regclass('pg_temp.' || quote_ident(p_table)) IS NULL THEN
        RETURN -1;
    END IF;
    IF v_name = '' OR length(v_name) > 39 THEN
        RETURN -3;
    END IF;
    EXECUTE format('SELECT coalesce(array_agg(DISTINCT customer_id), ''{}'') FROM pg_temp.%I', p_table) INTO v_ids;
    EXECUTE format('TRUNCATE pg_temp.%I', p_table);
    IF EXISTS (SELECT 1 FROM customers c JOIN companies co ON co.company_id = c.company_id
                WHERE c.customer_id = ANY (v_ids) AND co.parent_code IS DISTINCT FROM v_session.parent_code) THEN
        RETURN -4;
    END IF;
    UPDATE customers c SET name = v_name WHERE c.customer_id = ANY (v_ids);
    GET DIAGNOSTICS v_n = ROW_COUNT;
    RETURN v_n;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_ChangeCuCName(text, text) TO corvantis;
