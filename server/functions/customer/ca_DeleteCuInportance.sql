-- Deletes an important place; 1 when it was there, else 0.
CREATE OR REPLACE FUNCTION ca_DeleteCuInportance(p_place integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF corv_place_own(p_place) IS NULL THEN
        RETURN 0;
    END IF;
    DELETE FROM customer_important_places WHERE place_id = p_place;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DeleteCuInportance(integer) TO corvantis;
