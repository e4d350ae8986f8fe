-- The edit request of the order window without the consignment block
-- (ca_SOrderEdit114), and its form for an order taken back from a rider who
-- answers for it (ca_SOrderEdit114_Penalty). The 106 values arrive as one
-- array text: 1-67 as in ca_SOrderEdit115, 68 dispatch distance, 69 reason
-- code, 70 reason text, 71-72 start and destination dong ids, 73 happy call,
-- 74 fare type, 75-77 external rider texts, 78 auto release, 79 auto share,
-- 80 program-company share flag, 81 fixed vehicle kind, 82-106 = 115's 90-114,
-- 107 the row version the window loaded.
-- The order's consignment details stay as they are.
CREATE OR REPLACE FUNCTION corv_order_edit_114(p_name text, p_args text, p_penalty boolean)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    a text[] := array_replace(p_args::text[], NULL, '');
BEGIN
    IF cardinality(a) <> 107 THEN
        RAISE EXCEPTION '% takes 107 values, got %', p_name, cardinality(a);
    END IF;
    RETURN corv_order_edit(
        a[1:67] || ARRAY[NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL]::text[]   -- 68-76 consignment, operator
                || ARRAY[a[68], a[69], a[70], a[71], a[72], a[73], a[74], a[75], a[76], a[77], a[78], a[79], a[81]]
                || a[82:106],
        a[80], p_penalty, a[107]::integer);
END $$;
