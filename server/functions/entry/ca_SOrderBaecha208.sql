-- 외부 and the rider field of the order window once its consignment window was opened: without partner share, vehicle lock and callback number (values 92-94).
-- Its 116 values arrive as one array text (a function takes at most 100
-- arguments). See corv_order_baecha for the answer.
CREATE OR REPLACE FUNCTION ca_SOrderBaecha208(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_session session_backends := corv_session();
    v text[] := array_replace(p_args::text[], NULL, '');
BEGIN
    IF cardinality(v) <> 116 THEN
        RAISE EXCEPTION 'ca_SOrderBaecha208 takes 116 arguments, got %', cardinality(v);
    END IF;
    RETURN QUERY SELECT * FROM corv_order_baecha(v[1:91] || array_fill(NULL::text, ARRAY[3]) || v[92:116]);
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderBaecha208(text) TO corvantis;
