-- Changes an important place's texts and position; its customer, business
-- client and the two further texts stay as stored. 1 when changed, 0 for an
-- unknown place.
CREATE OR REPLACE FUNCTION ca_EditCuInportance(
    p_place integer, p_customer integer, p_biz integer, p_name text, p_contact text, p_dept text, p_dong text,
    p_phone text, p_address text, p_x integer, p_y integer, p_phone2 text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF corv_place_own(p_place) IS NULL THEN
        RETURN 0;
    END IF;
    UPDATE customer_important_places
       SET name = corv_fit(COALESCE(p_name, ''), 39), contact = corv_fit(COALESCE(p_contact, ''), 39),
           dept = corv_fit(COALESCE(p_dept, ''), 39), dong = corv_fit(COALESCE(p_dong, ''), 511),
           phone = corv_fit(COALESCE(p_phone, ''), 39), address = corv_fit(COALESCE(p_address, ''), 2047),
           pos_x = COALESCE(p_x, 0), pos_y = COALESCE(p_y, 0), phone2 = corv_fit(COALESCE(p_phone2, ''), 39)
     WHERE place_id = p_place;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_EditCuInportance(integer, integer, integer, text, text, text, text, text, text,
                                              integer, integer, text) TO corvantis;
