-- Helpers of the call-money ledger (not granted to the client).

-- A sum held within the 32-bit range the client reads.
CREATE OR REPLACE FUNCTION corv_int32(p_value bigint) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT GREATEST(LEAST(COALESCE(p_value, 0), 2147483647), -2147483648)::integer
$$;
CREATE OR REPLACE FUNCTION corv_int32(p_value numeric) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT GREATEST(LEAST(COALESCE(p_value, 0), 2147483647), -2147483648)::integer
$$;

-- A company's balance: the sum of its ledger.
CREATE OR REPLACE FUNCTION corv_call_money_balance(p_company integer) RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(sum(m.amount), 0)::bigint FROM tbCallMoney m WHERE m.company_id = p_company
$$;

-- What may still be refunded: the balance without its virtual part and
-- without the requests pending.
CREATE OR REPLACE FUNCTION corv_call_money_refundable(p_company integer) RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT GREATEST(0,
             COALESCE((SELECT sum(m.amount - m.virtual_amount) FROM tbCallMoney m WHERE m.company_id = p_company), 0)
           - COALESCE((SELECT sum(r.amount) FROM tbCallMoneyRebate r WHERE r.company_id = p_company AND r.state = 1), 0)
           )::bigint
$$;

-- Holds the balances of the companies until the transaction ends, in one
-- order, so that two movements never wait on each other. The same lock as
-- every other spender of call money takes (SMS, dispatch charges).
CREATE OR REPLACE FUNCTION corv_call_money_lock(VARIADIC p_companies integer[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    c integer;
BEGIN
    FOR c IN SELECT DISTINCT x FROM unnest(p_companies) x WHERE x IS NOT NULL ORDER BY x LOOP
        PERFORM pg_advisory_xact_lock(8123, c);
    END LOOP;
END $$;
