-- The order window's 기사배차 once its consignment window was opened: the order saved and dispatched as the dispatch window chose.
-- Its 119 values arrive as one array text (a function takes at most 100
-- arguments). See corv_order_baecha for the answer.
CREATE OR REPLACE FUNCTION ca_SOrderBaecha208_1(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_session session_backends := corv_session();
    v text[] := array_replace(p_args::text[], NULL, '');
BEGIN
    IF cardinality(v) <> 119 THEN
        RAISE EXCEPTION 'ca_SOrderBaecha208_1 takes 119 arguments, got %', cardinality(v);
    END IF;
    RETURN QUERY SELECT * FROM corv_order_baecha(v);
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderBaecha208_1(text) TO corvantis;
