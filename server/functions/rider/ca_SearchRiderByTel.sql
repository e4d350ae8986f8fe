-- The rider of a company group and centre whose mobile, terminal or other
-- phone is the given number (digits compared, dashes and blanks ignored);
-- 0 when none. Retired riders and deleted companies do not count; with
-- several matches the lowest rider id wins.
CREATE OR REPLACE FUNCTION ca_SearchRiderByTel(p_group integer, p_phone text, p_center integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_group(p_group);
    v_digits text := regexp_replace(COALESCE(p_phone, ''), '[^0-9]', '', 'g');
    v_id integer;
BEGIN
    IF v_digits = '' THEN
        RETURN 0;
    END IF;
    SELECT r.rider_id INTO v_id
      FROM riders r
      JOIN companies c ON c.company_id = r.company_id
     WHERE c.group_code = p_group
       AND c.center_code = p_center
       AND NOT c.deleted
       AND NOT r.retired
       AND v_digits IN (regexp_replace(r.mobile, '[^0-9]', '', 'g'),
                        regexp_replace(r.pda_phone, '[^0-9]', '', 'g'),
                        regexp_replace(r.tel, '[^0-9]', '', 'g'))
     ORDER BY r.rider_id
     LIMIT 1;
    RETURN COALESCE(v_id, 0);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SearchRiderByTel(integer, text, integer) TO corvantis;
