CREATE OR REPLACE FUNCTION corv_fare_price_check(p_company integer, p_type integer, p_biz integer, p_car integer,
                                                 p_start_id integer, p_dest_id integer, p_fare integer,
                                                 OUT code integer, OUT message text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_check integer;
    v_stored integer;
BEGIN
    code := -1;
    IF NOT corv_fare_by_id(p_company) THEN
        message := '새 요금제를 쓰는 회사가 아닙니다.';
    ELSIF NOT corv_fare_may_edit() THEN
        message := '요금표를 수정할 권한이 없습니다.';
    ELSIF COALESCE(p_start_id, 0) <= 0 OR COALESCE(p_dest_id, 0) <= 0 THEN
        message := '출발동 또는 도착동의 코드정보가 없습니다.';
    ELSIF COALESCE(p_fare, 0) <= 0 THEN
        message := '저장할 기본요금이 없습니다.';
    ELSE
        v_check := corv_fare_check(p_company, true, p_type, p_biz, p_start_id, p_dest_id, NULL, NULL, p_car, p_fare);
        IF v_check = 0 THEN
            code := 0;
            message := '';
        ELSIF v_check < 0 THEN
            code := 1;
            message := '';
        ELSE
            SELECT corv_fare_amount(s, p_car) INTO v_stored FROM fare_sections s WHERE s.fare_id = v_check;
            code := 2;
            message := format(E'저장된 요금 %s원이 있습니다.\n\n%s원으로 수정하시겠습니까?',
                              to_char(v_stored, 'FM999,999,999'), to_char(p_fare, 'FM999,999,999'));
        END IF;
    END IF;
END $$;
