-- The company of a salesman; NULL for an unknown one. A salesman of another
-- head office is refused (the call fails).
CREATE OR REPLACE FUNCTION corv_salesman_own(p_salesman integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_company integer;
BEGIN
    SELECT s.company_id INTO v_company FROM salesmen s WHERE s.salesman_id = p_salesman;
    IF v_company IS NOT NULL THEN
        PERFORM corv_check_own_company(v_company);
    END IF;
    RETURN v_company;
END $$;

-- A salesman's fee setting as it may be stored: 0 when it may, -1 for a
-- kind other than 0 (%) and 1 (won per order), -2 for a percentage over 100.
CREATE OR REPLACE FUNCTION corv_salesman_fee_check(p_fee integer, p_fee_kind integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_fee_kind IS NULL OR p_fee_kind NOT IN (0, 1) THEN -1
                WHEN p_fee_kind = 0 AND COALESCE(p_fee, 0) > 100 THEN -2
                ELSE 0 END
$$;
