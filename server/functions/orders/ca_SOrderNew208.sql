-- The new-order request without the customer's use count (대기, 문의 and
-- the save before a card payment): ca_SOrderNew209 with a use count of 0.
CREATE OR REPLACE FUNCTION ca_SOrderNew208(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, state integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    a text[];
BEGIN
    a := p_args::text[];
    IF cardinality(a) <> 111 THEN
        RAISE EXCEPTION 'ca_SOrderNew208 takes 111 arguments, got %', cardinality(a);
    END IF;
    -- The registering operator and the company, as ca_SOrderNew209 checks them.
    PERFORM corv_check_operator(a[74]::integer);
    RETURN QUERY SELECT * FROM ca_SOrderNew209((a || '0'::text)::text);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderNew208(text) TO corvantis;
