-- Whether a rider's numbers are free before his record is saved: always one
-- row, a code and the message the client shows under "중복 에러".
--   2  the terminal number or the resident number is another rider's of the
--      logged-in head office;
--   1  the rider number is taken by another rider of company p_company
--      (0: the session's company);
--   0  free ('' as message).
-- The rider p_rider (0 for a new one) never counts against himself. Empty
-- texts are not compared. No rider-administration right is needed: the
-- truck-driver record of an incoming call runs it too.
CREATE OR REPLACE FUNCTION ca_GetRiderTest5(p_company integer, p_rider_no integer, p_pda text,
                                            p_resident text, p_rider integer)
RETURNS TABLE (code integer, message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer := CASE WHEN p_company = 0 THEN v_session.company_id ELSE p_company END;
    v_pda text := btrim(COALESCE(p_pda, ''));
    v_resident text := btrim(COALESCE(p_resident, ''));
    v_other riders;
BEGIN
    PERFORM corv_check_company(v_company);
    SELECT r.* INTO v_other
      FROM riders r JOIN companies c ON c.company_id = r.company_id
     WHERE c.parent_code = v_session.parent_code AND r.rider_id <> COALESCE(p_rider, 0)
       AND ((v_pda <> '' AND r.pda_phone = v_pda) OR (v_resident <> '' AND r.resident_no = v_resident))
     ORDER BY r.rider_id
     LIMIT 1;
    IF FOUND THEN
        RETURN QUERY SELECT 2, left(format('%s 번호가 %s 기사(사번 %s)와 중복됩니다.',
                                           CASE WHEN v_pda <> '' AND v_other.pda_phone = v_pda
                                                THEN '단말기' ELSE '주민' END,
                                           v_other.name, v_other.rider_no), 127);
        RETURN;
    END IF;
    SELECT r.* INTO v_other
      FROM riders r
     WHERE r.company_id = v_company AND r.rider_no = p_rider_no AND r.rider_id <> COALESCE(p_rider, 0)
     ORDER BY r.rider_id
     LIMIT 1;
    IF FOUND THEN
        RETURN QUERY SELECT 1, left(format('사번 %s은(는) 이미 %s 기사가 사용하고 있습니다.',
                                           p_rider_no, v_other.name), 127);
        RETURN;
    END IF;
    RETURN QUERY SELECT 0, ''::text;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetRiderTest5(integer, integer, text, text, integer) TO corvantis;
