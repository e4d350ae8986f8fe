-- The mileage ledger of a customer (business flag 0) or business client (1)
-- from p_from up to, not including, p_to ('YYYY-MM-DD HH24:MI'), oldest
-- first. Entry kind 0 all, 1 earned by orders, 2 credits.
CREATE OR REPLACE FUNCTION ca_SearchMileage(p_id integer, p_kind integer, p_from text, p_to text, p_biz integer)
RETURNS TABLE (amount integer, total integer, kind integer, memo text, created timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_from timestamp := p_from::timestamp;
    v_to timestamp := p_to::timestamp;
BEGIN
    IF NOT corv_check_mileage_owner(r, p_biz, p_id) THEN
        RETURN;
    END IF;
    RETURN QUERY
        SELECT l.amount, l.total, l.kind, l.memo::text, l.created::timestamp
          FROM mileage_ledger l
         WHERE l.owner_kind = CASE WHEN p_biz = 1 THEN 1 ELSE 0 END AND l.owner_id = p_id
           AND l.created >= v_from AND l.created < v_to
           AND (p_kind NOT IN (1, 2) OR (p_kind = 1) = (l.kind = 0))
         ORDER BY l.created, l.entry_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SearchMileage(integer, integer, text, text, integer) TO corvantis;
