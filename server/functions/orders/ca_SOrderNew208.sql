-- The new-order request without the customer's use count (대기, 문의 and
-- the save before a card payment): ca_SOrderNew209 with a use count of 0.
CREATE OR REPLACE FUNCTION ca_SOrderNew208(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, state integer)
LANGUAGE plpgsql AS $$
DECLARE
    a text[] := p_args::text[];
BEGIN
    IF cardinality(a) <> 111 THEN
        RAISE EXCEPTION 'ca_SOrderNew208 takes 111 arguments, got %', cardinality(a);
    END IF;
    RETURN QUERY SELECT * FROM ca_SOrderNew209((a || '0'::text)::text);
END $$;
