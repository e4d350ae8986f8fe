-- Which of the ledger's five kind boxes lists a kind: 1 출금, 2 입금,
-- 3 오더, 4 재접, 5 일비. Kinds not named are money paid in.
CREATE OR REPLACE FUNCTION corv_coin_kind_box(p_kind integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_kind = 9 THEN 1
                WHEN p_kind IN (4, 12) THEN 3
                WHEN p_kind = 8 THEN 4
                WHEN p_kind = 6 THEN 5
                ELSE 2 END
$$;
