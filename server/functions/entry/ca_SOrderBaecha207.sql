-- 외부 and the rider field of the order window without the consignment block
-- (107 values, then the row version the window loaded).
-- See corv_order_baecha.
CREATE OR REPLACE FUNCTION ca_SOrderBaecha207(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT * FROM corv_order_baecha(p_args, false, false);
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderBaecha207(text) TO corvantis;
