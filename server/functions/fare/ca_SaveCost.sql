-- Replaces the session's head office's commission rows of tbCost with the
-- (fare, commission) pairs of two integer arrays, given as array texts
-- ('{10000,20000}'), in one transaction: either every row is stored or the
-- table stays as it was. Answers the number of rows stored (0 for an
-- emptied table), or a refusal: -2 without the right to change fare tables,
-- -4 arrays that are not two lists of integers of the same length, -5 a
-- commission below 0, -6 a fare listed twice.
CREATE OR REPLACE FUNCTION ca_SaveCost(p_parent integer, p_costs text, p_receipts text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_parent(p_parent);
    v_pattern constant text := '^\{(-?[0-9]{1,10}(,-?[0-9]{1,10})*)?\}$';
    v_costs integer[];
    v_receipts integer[];
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    IF p_costs IS NULL OR p_receipts IS NULL OR p_costs !~ v_pattern OR p_receipts !~ v_pattern THEN
        RETURN -4;
    END IF;
    BEGIN
        v_costs := p_costs::integer[];
        v_receipts := p_receipts::integer[];
    EXCEPTION WHEN numeric_value_out_of_range THEN
        RETURN -4;
    END;
    IF cardinality(v_costs) <> cardinality(v_receipts) THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_receipts) r WHERE r < 0) THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_costs) c GROUP BY c HAVING count(*) > 1) THEN
        RETURN -6;
    END IF;
    DELETE FROM tbCost t WHERE t.CoID = v_session.parent_code;
    INSERT INTO tbCost (CoID, Cost, Receipts)
    SELECT v_session.parent_code, u.c, u.r FROM unnest(v_costs, v_receipts) WITH ORDINALITY u(c, r, k) ORDER BY u.k;
    RETURN cardinality(v_costs);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SaveCost(integer, text, text) TO corvantis;
