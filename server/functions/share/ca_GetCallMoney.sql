-- The call-money balance in won of a call centre of the logged-in head
-- office (the ledgers of the centre's companies). Sharing and hand-over need
-- at least 30 000.
CREATE OR REPLACE FUNCTION ca_GetCallMoney(p_center integer)
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_center(p_center);
    SELECT corv_center_call_money(p_center)
$$;
GRANT EXECUTE ON FUNCTION ca_GetCallMoney(integer) TO corvantis;
