-- 외부 and the rider field of the order window: without the consignment block and without values 92-94.
-- Its 107 values arrive as one array text (a function takes at most 100
-- arguments). See corv_order_baecha for the answer.
CREATE OR REPLACE FUNCTION ca_SOrderBaecha207(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_session session_backends := corv_session();
    v text[] := array_replace(p_args::text[], NULL, '');
BEGIN
    IF cardinality(v) <> 107 THEN
        RAISE EXCEPTION 'ca_SOrderBaecha207 takes 107 arguments, got %', cardinality(v);
    END IF;
    RETURN QUERY SELECT * FROM corv_order_baecha(v[1:73] || array_fill(NULL::text, ARRAY[9]) || v[74:82] || array_fill(NULL::text, ARRAY[3]) || v[83:107]);
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderBaecha207(text) TO corvantis;
