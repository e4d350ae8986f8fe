-- The signatures the rider collected for an order: the handset's value, which
-- signature (0 start, 1 destination) and the strokes, oldest first, so that
-- the last row of each kind is the one that counts. Kind 1 (the signature
-- check) is the only kind; any other reads nothing. An order that is neither
-- in the day's table nor in the archive, or that is another head office's,
-- has no rows.
CREATE OR REPLACE FUNCTION ca_GetSign2(p_order integer, p_kind integer, p_rider integer)
RETURNS TABLE (info integer, which integer, strokes bytea)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
BEGIN
    IF p_kind IS DISTINCT FROM 1 THEN
        RETURN;
    END IF;
    SELECT x.company_id INTO v_company
      FROM (SELECT t.company_id FROM tbOrder t WHERE t.order_id = p_order
            UNION ALL SELECT a.company_id FROM tbOrderOld a WHERE a.order_id = p_order) x
     LIMIT 1;
    IF v_company IS NULL OR NOT EXISTS (SELECT 1 FROM companies c WHERE c.company_id = v_company
                                           AND c.parent_code = v_session.parent_code) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT s.info, s.which, s.strokes
      FROM order_signatures s
     WHERE s.order_id = p_order AND s.rider_id = p_rider
     ORDER BY s.sign_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSign2(integer, integer, integer) TO corvantis;
