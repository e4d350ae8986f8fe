-- The order window's 기사배차 without the consignment block (110 values,
-- then the row version the window loaded).
-- See corv_order_baecha.
CREATE OR REPLACE FUNCTION ca_SOrderBaecha207_1(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT * FROM corv_order_baecha(p_args, false, true);
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderBaecha207_1(text) TO corvantis;
