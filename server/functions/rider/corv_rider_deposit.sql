-- The deposit rule of a dispatch: a rider whose deposit (balance) is below
-- his base deposit takes no new order. Every route that hands an order to a
-- rider asks these two, so that all of them refuse the same riders with the
-- same words.
CREATE OR REPLACE FUNCTION corv_rider_deposit_short(p_balance integer, p_base integer)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT COALESCE(p_balance, 0) < COALESCE(p_base, 0)
$$;

-- The refusal as the order window words it for the deposit code -200.
CREATE OR REPLACE FUNCTION corv_rider_deposit_message(p_balance integer, p_base integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT format('기사충전금이 부족합니다. 기사충전금:%s원, 기본충전금: %s',
                  to_char(COALESCE(p_balance, 0), 'FM999,999,999,990'),
                  to_char(COALESCE(p_base, 0), 'FM999,999,999,990'))
$$;
