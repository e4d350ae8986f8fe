-- Helpers of the charge-money ledgers (not granted to the client).

-- Whether the session's company sees the charge money of its head office's
-- companies: company 1111 or 1, or a head office of its own whose call
-- centre is 1111.
CREATE OR REPLACE FUNCTION corv_session_sees_branches(r session_backends) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT r.company_id IN (1111, 1)
        OR EXISTS (SELECT 1 FROM companies c
                    WHERE c.company_id = r.company_id AND c.parent_code = c.company_id AND c.center_code = 1111)
$$;

-- A ledger period's bound as the client sends it ("2026-12-01 07:00:00").
CREATE OR REPLACE FUNCTION corv_ledger_time(p_text text) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN btrim(p_text)::timestamp;
EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION USING ERRCODE = '22007', MESSAGE = format('invalid ledger time %L', p_text);
END $$;

-- The filters the client sends, as one array (index 0 to 7).
CREATE OR REPLACE FUNCTION corv_ledger_filters(VARIADIC p_on integer[]) RETURNS boolean[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT array_agg(COALESCE(f, 0) <> 0 ORDER BY k) FROM unnest(p_on) WITH ORDINALITY u(f, k)
$$;
