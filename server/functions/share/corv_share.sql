-- Helpers of sharing and hand-over (not granted to the client).

-- The least call money (won) a call centre must hold to share orders or hand
-- them over.
CREATE OR REPLACE FUNCTION corv_share_min_call_money() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 30000 $$;

-- The call-money balance of a call centre: the ledgers of its companies,
-- held within the 32-bit range the client reads.
CREATE OR REPLACE FUNCTION corv_center_call_money(p_center integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT GREATEST(LEAST(COALESCE(sum(m.amount), 0), 2147483647), -2147483648)::integer
      FROM tbCallMoney m
      JOIN companies c ON c.company_id = m.company_id
     WHERE c.center_code = p_center
$$;

-- True when the call centre of the session's company holds enough call money.
CREATE OR REPLACE FUNCTION corv_share_money_ok() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT corv_center_call_money(c.center_code) >= corv_share_min_call_money()
      FROM companies c
     WHERE c.company_id = (corv_session()).company_id
$$;

CREATE OR REPLACE FUNCTION corv_share_kind_name(p_kind integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT COALESCE((ARRAY['자사','전체','그룹','패스','ⓢ패스','연합','내부','플공'])[p_kind + 1], p_kind::text)
$$;
