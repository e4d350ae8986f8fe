-- 외부 and the rider field of the order window once its consignment window was
-- opened: without partner share, vehicle lock and callback number (116
-- values, then the row version the window loaded).
-- See corv_order_baecha.
CREATE OR REPLACE FUNCTION ca_SOrderBaecha208(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT * FROM corv_order_baecha(p_args, true, false);
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderBaecha208(text) TO corvantis;
