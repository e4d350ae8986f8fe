-- The edit request of the order window once its consignment window was
-- opened, in two arrangements told apart by the types of values 82 to 88.
-- Values 1-81 and 89-114 arrive as array texts (a function takes at most 100
-- arguments), 82-88 one by one; the tail ends with the row version the
-- window loaded (value 115). The table arrangement (수정, 접수, 완료, 취소):
-- 82 happy-call number, 83 fare type, 84-86 external rider name, phone and car
-- number, 87 auto release, 88 auto share; the program-company share flag is
-- not sent and stays.
CREATE OR REPLACE FUNCTION ca_SOrderEdit115(
    p_head text, p_happy_call text, p_fare_type integer, p_ext_name text, p_ext_tel text, p_ext_car text,
    p_auto_release integer, p_auto_share integer, p_tail text)
RETURNS TABLE (result integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    h text[] := array_replace(p_head::text[], NULL, '');
    t text[] := array_replace(p_tail::text[], NULL, '');
BEGIN
    IF cardinality(h) <> 81 OR cardinality(t) <> 27 THEN
        RAISE EXCEPTION 'ca_SOrderEdit115 takes 81 + 7 + 27 values, got % + 7 + %', cardinality(h), cardinality(t);
    END IF;
    PERFORM corv_check_operator(h[76]::integer);
    RETURN QUERY SELECT corv_order_edit(
        h || ARRAY[COALESCE(p_happy_call, ''), p_fare_type::text, COALESCE(p_ext_name, ''), COALESCE(p_ext_tel, ''),
                   COALESCE(p_ext_car, ''), p_auto_release::text, p_auto_share::text] || t[1:26],
        NULL, false, t[27]::integer);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderEdit115(text, text, integer, text, text, text, integer, integer, text) TO corvantis;

-- The arrangement of 대기 and 문의: 82 fare type, 83-85 external rider texts,
-- 86 auto release, 87 auto share, 88 program-company share flag; the
-- happy-call number is not sent and stays.
CREATE OR REPLACE FUNCTION ca_SOrderEdit115(
    p_head text, p_fare_type integer, p_ext_name text, p_ext_tel text, p_ext_car text,
    p_auto_release integer, p_auto_share integer, p_partner_share integer, p_tail text)
RETURNS TABLE (result integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    h text[] := array_replace(p_head::text[], NULL, '');
    t text[] := array_replace(p_tail::text[], NULL, '');
BEGIN
    IF cardinality(h) <> 81 OR cardinality(t) <> 27 THEN
        RAISE EXCEPTION 'ca_SOrderEdit115 takes 81 + 7 + 27 values, got % + 7 + %', cardinality(h), cardinality(t);
    END IF;
    PERFORM corv_check_operator(h[76]::integer);
    RETURN QUERY SELECT corv_order_edit(
        h || ARRAY[NULL, p_fare_type::text, COALESCE(p_ext_name, ''), COALESCE(p_ext_tel, ''),
                   COALESCE(p_ext_car, ''), p_auto_release::text, p_auto_share::text] || t[1:26],
        p_partner_share::text, false, t[27]::integer);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderEdit115(text, integer, text, text, text, integer, integer, integer, text) TO corvantis;
