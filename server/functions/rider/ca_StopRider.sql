-- Riders a company bars from its orders: the pick list, the block, the
-- lists of blocks and the lifting of a block. Every rider, company and
-- block is one of the logged-in head office.

-- The riders of a company's head office and branches, still working.
-- Columns: rider id, company, number, name, mobile phone.
CREATE OR REPLACE FUNCTION ca_SearchRiderFind(p_company integer)
RETURNS TABLE (rider_id integer, company_id integer, rider_no integer, name text, phone text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT r.rider_id, r.company_id, r.rider_no::integer, left(r.name, 39)::text, left(r.mobile, 39)::text
      FROM riders r
     WHERE r.company_id IN (SELECT corv_own_companies(p_company))
       AND NOT r.retired
     ORDER BY r.company_id, r.rider_no, r.rider_id
$$;
GRANT EXECUTE ON FUNCTION ca_SearchRiderFind(integer) TO corvantis;

-- Company p_company (0: the operator's) blocks the rider. 1 done, -1 the
-- company blocks him already, -2 refused (no such rider or company of the
-- head office).
CREATE OR REPLACE FUNCTION ca_StopRiderAdd(p_company integer, p_rider integer, p_reason text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer := CASE WHEN COALESCE(p_company, 0) = 0 THEN v_session.company_id ELSE p_company END;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM companies c
                    WHERE c.company_id = v_company AND c.parent_code = v_session.parent_code AND NOT c.deleted)
       OR NOT EXISTS (SELECT 1 FROM riders r JOIN companies c ON c.company_id = r.company_id
                       WHERE r.rider_id = p_rider AND c.parent_code = v_session.parent_code) THEN
        RETURN -2;
    END IF;
    INSERT INTO rider_blocks (company_id, rider_id, reason, user_id)
    VALUES (v_company, p_rider, corv_fit(COALESCE(p_reason, ''), 511), v_session.user_id)
    ON CONFLICT (company_id, rider_id) DO NOTHING;
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_StopRiderAdd(integer, integer, text) TO corvantis;

-- Kind 0: the riders the company blocked; kind 1: the company's riders
-- blocked by other companies. Columns: block id, blocking company, rider
-- id, reason, time of the block; newest first.
CREATE OR REPLACE FUNCTION ca_StopRiderSearch(p_company integer, p_kind integer)
RETURNS TABLE (block_id integer, company_id integer, rider_id integer, reason text, blocked_at timestamp)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT b.block_id, b.company_id, b.rider_id, b.reason::text, b.blocked_at::timestamp
      FROM rider_blocks b
      JOIN riders r ON r.rider_id = b.rider_id
     WHERE CASE WHEN p_kind = 0 THEN b.company_id = p_company
                ELSE r.company_id = p_company AND b.company_id <> p_company END
     ORDER BY b.blocked_at DESC, b.block_id DESC
$$;
GRANT EXECUTE ON FUNCTION ca_StopRiderSearch(integer, integer) TO corvantis;

-- Lifts a block of a company of the head office: 1 done, -1 no such block.
CREATE OR REPLACE FUNCTION ca_StopRiderDel(p_block integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    DELETE FROM rider_blocks b
     USING companies c
     WHERE b.block_id = p_block AND c.company_id = b.company_id AND c.parent_code = v_session.parent_code;
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_StopRiderDel(integer) TO corvantis;
