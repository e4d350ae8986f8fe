-- A virtual account for a rider of the logged-in head office: the next free
-- number of bank p_bank from the office's pool (one row), or the number he
-- holds already; no row when the pool has none free or the rider is unknown.
-- Needs the rider-administration right; another office's rider is refused.
CREATE OR REPLACE FUNCTION ca_GetAccount(p_bank integer, p_rider integer)
RETURNS TABLE (account_no text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_rider_admin();
    v_no text;
BEGIN
    IF corv_check_rider(p_rider) = 0 OR p_bank <= 0 THEN
        RETURN;
    END IF;
    v_no := corv_assign_virtual_account(p_rider, p_bank, v_session.parent_code);
    IF v_no <> '' THEN
        RETURN QUERY SELECT v_no;
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetAccount(integer, integer) TO corvantis;

-- Takes a rider's virtual account back into the pool: 1 when he had one,
-- 0 when not (or unknown). Same right and office as ca_GetAccount.
CREATE OR REPLACE FUNCTION ca_AccountDel(p_rider integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_rider_admin();
    v_no text;
    v_bank integer;
BEGIN
    IF corv_check_rider(p_rider) = 0 THEN
        RETURN 0;
    END IF;
    SELECT r.virtual_account, r.virtual_bank_code INTO v_no, v_bank
      FROM riders r WHERE r.rider_id = p_rider FOR NO KEY UPDATE;
    IF v_no = '' THEN
        RETURN 0;
    END IF;
    UPDATE riders SET virtual_account = '', virtual_bank_code = 0 WHERE rider_id = p_rider;
    UPDATE virtual_account_pool SET rider_id = NULL, assigned_at = NULL WHERE rider_id = p_rider;
    -- A number given out before the pool kept it joins the pool now.
    IF v_bank > 0 AND EXISTS (SELECT 1 FROM virtual_account_banks b WHERE b.bank_code = v_bank) THEN
        INSERT INTO virtual_account_pool (bank_code, account_no, parent_code)
        VALUES (v_bank, v_no, v_session.parent_code)
        ON CONFLICT (bank_code, account_no) DO NOTHING;
    END IF;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_AccountDel(integer) TO corvantis;
