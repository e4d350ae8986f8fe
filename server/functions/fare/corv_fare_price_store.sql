CREATE OR REPLACE FUNCTION corv_fare_price_store(p_company integer, p_type integer, p_biz integer, p_car integer,
                                                 p_start_id integer, p_dest_id integer, p_fare integer)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    c record := corv_fare_price_check(p_company, p_type, p_biz, p_car, p_start_id, p_dest_id, p_fare);
BEGIN
    IF c.code < 0 THEN
        RETURN c.message;
    END IF;
    PERFORM corv_fare_store(p_company, true, p_type, p_biz, p_start_id, '', '', '', p_dest_id, '', '', '',
                            p_car, p_fare);
    RETURN CASE WHEN p_biz > 0 THEN '거래처 요금이 저장되었습니다.' ELSE '요금이 저장되었습니다.' END;
END $$;
