-- Hands rider p_rider of head office p_parent the next free virtual account
-- number of bank p_bank from the pool (bank 0 or less: of the first bank
-- with a free number) and notes it on the rider. A rider who holds one keeps
-- it. Returns the rider's number; '' when the pool has none free.
CREATE OR REPLACE FUNCTION corv_assign_virtual_account(p_rider integer, p_bank integer, p_parent integer)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_held text;
    v_bank integer;
    v_no text;
BEGIN
    SELECT r.virtual_account INTO v_held FROM riders r WHERE r.rider_id = p_rider FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    IF v_held <> '' THEN
        RETURN v_held;
    END IF;
    SELECT p.bank_code, p.account_no INTO v_bank, v_no
      FROM virtual_account_pool p
     WHERE p.parent_code = p_parent AND p.rider_id IS NULL AND (p_bank <= 0 OR p.bank_code = p_bank)
     ORDER BY p.bank_code, p.account_no
     LIMIT 1
       FOR UPDATE SKIP LOCKED;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    UPDATE virtual_account_pool SET rider_id = p_rider, assigned_at = localtimestamp(0)
     WHERE bank_code = v_bank AND account_no = v_no;
    UPDATE riders SET virtual_account = v_no, virtual_bank_code = v_bank WHERE rider_id = p_rider;
    RETURN v_no;
END $$;

-- The session's operator may administer riders: else the call is refused.
CREATE OR REPLACE FUNCTION corv_check_rider_admin() RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF NOT corv_has_right('rider_admin') THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'the operator logged in has no right to administer riders';
    END IF;
    RETURN v_session;
END $$;
