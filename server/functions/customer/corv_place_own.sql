-- The customer of an important place that a procedure changes: NULL for an
-- unknown place; a place of another head office's customer is refused.
CREATE OR REPLACE FUNCTION corv_place_own(p_place integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_customer integer;
BEGIN
    SELECT p.customer_id INTO v_customer FROM customer_important_places p WHERE p.place_id = p_place;
    IF v_customer IS NOT NULL THEN
        PERFORM corv_customer_own(v_customer);
    END IF;
    RETURN v_customer;
END $$;
