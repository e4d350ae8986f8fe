-- On or off duty for a rider of the logged-in head office. p_state 1 on
-- duty, 0 off duty. Going on duty starts the duty time. The form with the
-- location text sets the registered place to it, and the time of the
-- registered place (the third time of the pane rows) when it is not empty.
-- 1 = done, 0 = no such rider or a state other than 0 and 1.
CREATE OR REPLACE FUNCTION corv_set_rider_state(p_rider integer, p_state integer, p_text text, p_set_place boolean)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_company integer := corv_check_rider(p_rider);
    v_text text := btrim(COALESCE(p_text, ''));
BEGIN
    IF v_company = 0 OR p_state NOT IN (0, 1) THEN
        RETURN 0;
    END IF;
    PERFORM corv_check_own_company(v_company);
    UPDATE rider_status s
       SET on_duty = (p_state = 1),
           duty_start = CASE WHEN p_state = 1 AND NOT s.on_duty THEN localtimestamp(0) ELSE s.duty_start END,
           reg_place = CASE WHEN p_set_place THEN corv_fit(v_text, 39) ELSE s.reg_place END,
           duty_end = CASE WHEN p_set_place AND v_text <> '' THEN localtimestamp(0) ELSE s.duty_end END
     WHERE s.rider_id = p_rider;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;
