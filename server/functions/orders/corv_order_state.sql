-- Helpers of the board's state changes (not granted to the client).

-- How the session's head office stands to an order: 'owner' when the order's
-- company is one of its companies, 'pass' when the order was handed over
-- (share kind 3 or 4) to one of them, 'rider' when only the order's rider
-- belongs to one of them. Refuses any other order.
CREATE OR REPLACE FUNCTION corv_order_side(p_company integer, p_rider_company integer, p_pass_company integer,
                                           p_share_kind integer)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_parent integer := (corv_session()).parent_code;
BEGIN
    IF EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_company AND c.parent_code = v_parent) THEN
        RETURN 'owner';
    END IF;
    IF p_share_kind IN (3, 4)
       AND EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_pass_company AND c.parent_code = v_parent) THEN
        RETURN 'pass';
    END IF;
    IF p_rider_company <> 0
       AND EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_rider_company AND c.parent_code = v_parent) THEN
        RETURN 'rider';
    END IF;
    RAISE EXCEPTION USING ERRCODE = '42501',
        MESSAGE = format('order of company %s is not an order of the logged-in head office',
                         COALESCE(p_company::text, 'NULL'));
    RETURN NULL;
END $$;

-- One change-log row, written by the session's operator. The name shown is
-- the operator's own (the one the call carries when the record has none).
CREATE OR REPLACE FUNCTION corv_order_log(p_order integer, p_state integer, p_rider integer, p_operator text,
                                          p_description text)
RETURNS void
LANGUAGE sql AS $$
    INSERT INTO tbOrderLog (order_id, state, rider_id, operator_id, operator_name, description)
    SELECT p_order, p_state, GREATEST(COALESCE(p_rider, 0), 0), s.user_id,
           left(COALESCE(NULLIF(o.name, ''), p_operator, ''), 39), corv_fit(COALESCE(p_description, ''), 511)
      FROM (SELECT corv_session() AS x) z
      CROSS JOIN LATERAL (SELECT (z.x).user_id) s(user_id)
      LEFT JOIN operators o ON o.user_id = s.user_id
$$;

CREATE OR REPLACE FUNCTION corv_order_state_name(p_state integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT COALESCE((ARRAY['대기','예약','접수','배차','진행','픽업','완료','취소','문의','재접'])[p_state + 1], '?')
$$;
