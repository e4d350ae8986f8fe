-- The order window's 기사배차 without the consignment block (values 74-82).
-- Its 110 values arrive as one array text (a function takes at most 100
-- arguments). See corv_order_baecha for the answer.
CREATE OR REPLACE FUNCTION ca_SOrderBaecha207_1(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_session session_backends := corv_session();
    v text[] := array_replace(p_args::text[], NULL, '');
BEGIN
    IF cardinality(v) <> 110 THEN
        RAISE EXCEPTION 'ca_SOrderBaecha207_1 takes 110 arguments, got %', cardinality(v);
    END IF;
    RETURN QUERY SELECT * FROM corv_order_baecha(v[1:73] || array_fill(NULL::text, ARRAY[9]) || v[74:110]);
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderBaecha207_1(text) TO corvantis;
