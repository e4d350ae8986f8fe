-- The truck-driver record: the rider's master record and his truck details
-- (rider_truck_details), read (ca_RiderInfoTruck) and saved together. It
-- follows ca_SetRiderInfo6.sql, whose history helpers it uses.

-- What a save of the truck details changed, for the rider's history, as
-- corv_rider_record_changes does for the master record; the password and
-- the long texts are only named.
CREATE OR REPLACE FUNCTION corv_rider_truck_changes(p_old rider_truck_details, p_new rider_truck_details)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(string_agg(
               CASE WHEN l.col IN ('password_hash', 'garage', 'main_office') THEN l.label || ' 변경'
                    ELSE format('%s: %s → %s', l.label, corv_rider_record_value(o.value), corv_rider_record_value(n.value))
               END, ', ' ORDER BY l.ord), '')
      FROM (VALUES (1, 'employed_pos', '취업현황'), (2, 'hired', '채용'), (3, 'qualification_no', '자격증번호'),
                   (4, 'license_date', '면허 취득일'), (5, 'qualification_date', '자격증 취득일'),
                   (6, 'training_year', '교육년도'), (7, 'training_joined', '교육참가'), (8, 'training_date', '교육일'),
                   (9, 'business_no', '사업자번호'), (10, 'proxy_report', '실적대행'), (11, 'login_id', 'ID'),
                   (12, 'password_hash', 'PWD'), (13, 'vehicle_name', '차명'), (14, 'model_year', '년식'),
                   (15, 'tonnage', '톤급'), (16, 'chassis_no', '차대번호'), (17, 'vehicle_class', '차종'),
                   (18, 'body_type', '차량형태'), (19, 'garage', '차고지'), (20, 'main_office', '주사무실'),
                   (21, 'registration_date', '등록일'), (22, 'permit_date', '허가일')) AS l(ord, col, label)
      JOIN jsonb_each(to_jsonb(p_old)) o ON o.key = l.col
      JOIN jsonb_each(to_jsonb(p_new)) n ON n.key = l.col
     WHERE o.value IS DISTINCT FROM n.value
$$;

-- One row of 36 columns for a rider of the logged-in head office, none for
-- an unknown key; a rider of another head office is refused. The password
-- is never returned (column 14 is ''). A rider without truck details shows
-- their defaults, today's date for the dates.
CREATE OR REPLACE FUNCTION ca_RiderInfoTruck(p_rider integer)
RETURNS TABLE (
    rider_id integer, company_id integer, rider_no smallint, name text, resident_no text, mobile text,
    tel text, license_no text, qualification_no text, address text, memo text, business_no text,
    login_id text, password text, car_no text, vehicle_name text, tonnage text, chassis_no text,
    garage text, main_office text, training_year text,
    hire_date timestamp, leave_date timestamp, license_date timestamp, qualification_date timestamp,
    model_year timestamp, registration_date timestamp, training_date timestamp, permit_date timestamp,
    employed_pos integer, hired integer, training_joined integer, proxy_report integer, retired integer,
    vehicle_class integer, body_type integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_check_rider(p_rider);
    v_today timestamp := date_trunc('day', localtimestamp(0));
BEGIN
    IF v_company = 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT r.rider_id, r.company_id, r.rider_no, r.name::text, r.resident_no::text, r.mobile::text, r.tel::text,
           r.license_no::text, COALESCE(t.qualification_no, '')::text, left(r.address1, 511), left(r.memo, 511),
           COALESCE(t.business_no, '')::text, COALESCE(t.login_id, '')::text, ''::text, r.car_no::text,
           COALESCE(t.vehicle_name, '')::text, COALESCE(t.tonnage, '')::text, COALESCE(t.chassis_no, '')::text,
           COALESCE(t.garage, '')::text, COALESCE(t.main_office, '')::text, COALESCE(t.training_year, '')::text,
           r.hire_date::timestamp, r.leave_date::timestamp,
           COALESCE(t.license_date, v_today)::timestamp, COALESCE(t.qualification_date, v_today)::timestamp,
           COALESCE(t.model_year, v_today)::timestamp, COALESCE(t.registration_date, v_today)::timestamp,
           COALESCE(t.training_date, v_today)::timestamp, COALESCE(t.permit_date, v_today)::timestamp,
           COALESCE(t.employed_pos, 0), COALESCE(t.hired::integer, 0), COALESCE(t.training_joined::integer, 0),
           COALESCE(t.proxy_report::integer, 0), r.retired::integer,
           COALESCE(t.vehicle_class, 0), COALESCE(t.body_type, 0)
      FROM riders r LEFT JOIN rider_truck_details t ON t.rider_id = r.rider_id
     WHERE r.rider_id = p_rider;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderInfoTruck(integer) TO corvantis;

-- Saves the truck-driver record: a new rider of company p_company for key
-- 0, else the rider p_rider (moved to p_company when it differs). The
-- master record's fields this record does not carry keep their values; so
-- does a memo longer than the record shows when it comes back as shown.
-- The password is stored as a hash; an empty one keeps the stored hash.
-- Each save adds one line to the rider's history, with the session's
-- operator, in the same transaction. Returns the rider key; -3 unknown
-- rider; -4 a value out of its range (a position, a flag, a date, a text
-- too long). The company and the rider must be of the logged-in head
-- office (else refused as an error). No right is needed: the record opens
-- on any operator's incoming call.
CREATE OR REPLACE FUNCTION ca_SetRiderInfo_truck(
    p_rider integer, p_company integer, p_name text, p_resident_no text, p_mobile text, p_tel text,
    p_employed_pos integer, p_hired integer, p_training_joined integer,
    p_license_no text, p_qualification_no text, p_join text, p_leave text, p_license_date text,
    p_qualification_date text, p_training_date text, p_model_year text, p_registration_date text,
    p_permit_date text, p_address text, p_memo text, p_business_no text, p_proxy_report integer,
    p_login_id text, p_password text, p_car_no text, p_vehicle_name text, p_tonnage text, p_retired integer,
    p_chassis_no text, p_garage text, p_training_year text, p_main_office text, p_vehicle_class integer,
    p_body_type integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_operator operators;
    v_old riders;
    v_new riders;
    v_old_t rider_truck_details;
    v_new_t rider_truck_details;
    v_had_truck boolean := false;
    v_rider integer := p_rider;
    v_memo text := p_memo;
    v_dates timestamp[] := ARRAY[corv_rider_record_time(p_join), corv_rider_record_time(p_leave),
                                corv_rider_record_time(p_license_date),
                                corv_rider_record_time(p_qualification_date),
                                corv_rider_record_time(p_training_date), corv_rider_record_time(p_model_year),
                                corv_rider_record_time(p_registration_date),
                                corv_rider_record_time(p_permit_date)];
    v_changes text;
BEGIN
    PERFORM corv_check_right('rider_admin');
    SELECT * INTO v_operator FROM operators o WHERE o.user_id = v_session.user_id;
    PERFORM corv_check_own_company(p_company);
    IF p_rider > 0 THEN
        IF corv_check_rider(p_rider) = 0 THEN
            RETURN -3;
        END IF;
        SELECT * INTO v_old FROM riders r WHERE r.rider_id = p_rider FOR NO KEY UPDATE;
        SELECT * INTO v_old_t FROM rider_truck_details t WHERE t.rider_id = p_rider FOR UPDATE;
        v_had_truck := FOUND;
    ELSIF p_rider < 0 THEN
        RETURN -3;
    END IF;

    IF EXISTS (SELECT 1 FROM unnest(ARRAY[p_hired, p_training_joined, p_proxy_report, p_retired]) u
                WHERE u IS NULL OR u NOT IN (0, 1))
       OR EXISTS (SELECT 1 FROM unnest(v_dates) d WHERE d IS NULL)
       OR p_employed_pos NOT IN (0, 1) OR p_vehicle_class NOT BETWEEN 0 AND 4 OR p_body_type NOT BETWEEN 0 AND 6
       OR length(p_name) > 39 OR length(p_resident_no) > 39 OR length(p_mobile) > 39 OR length(p_tel) > 39
       OR length(p_license_no) > 39 OR length(p_qualification_no) > 39 OR length(p_address) > 511
       OR length(p_memo) > 2047 OR length(p_business_no) > 39 OR length(p_login_id) > 39
       OR length(p_password) > 39 OR length(p_car_no) > 39 OR length(p_vehicle_name) > 39
       OR length(p_tonnage) > 39 OR length(p_chassis_no) > 39 OR length(p_garage) > 511
       OR length(p_training_year) > 39 OR length(p_main_office) > 511 THEN
        RETURN -4;
    END IF;
    -- The record shows the memo's first 511 characters only.
    IF p_rider > 0 AND length(v_old.memo) > 511 AND v_memo = left(v_old.memo, 511) THEN
        v_memo := v_old.memo;
    END IF;

    IF v_rider <= 0 THEN
        INSERT INTO riders (company_id, name) VALUES (p_company, p_name) RETURNING riders.rider_id INTO v_rider;
    END IF;
    UPDATE riders r SET
        company_id = p_company, name = p_name, resident_no = p_resident_no, mobile = p_mobile, tel = p_tel,
        license_no = p_license_no, hire_date = v_dates[1], leave_date = v_dates[2], address1 = p_address,
        memo = v_memo, car_no = p_car_no, retired = p_retired = 1
     WHERE r.rider_id = v_rider
    RETURNING * INTO v_new;

    INSERT INTO rider_truck_details AS t (rider_id) VALUES (v_rider) ON CONFLICT (rider_id) DO NOTHING;
    UPDATE rider_truck_details t SET
        employed_pos = p_employed_pos, hired = p_hired = 1, training_joined = p_training_joined = 1,
        proxy_report = p_proxy_report = 1, qualification_no = p_qualification_no, license_date = v_dates[3],
        qualification_date = v_dates[4], training_date = v_dates[5], model_year = v_dates[6],
        registration_date = v_dates[7], permit_date = v_dates[8], training_year = p_training_year,
        business_no = p_business_no, login_id = p_login_id,
        password_hash = CASE WHEN COALESCE(p_password, '') = '' THEN t.password_hash
                             ELSE corv_password_hash(p_password) END,
        vehicle_name = p_vehicle_name, tonnage = p_tonnage, chassis_no = p_chassis_no, garage = p_garage,
        main_office = p_main_office, vehicle_class = p_vehicle_class, body_type = p_body_type
     WHERE t.rider_id = v_rider
    RETURNING * INTO v_new_t;

    IF p_rider > 0 THEN
        v_changes := concat_ws(', ', NULLIF(corv_rider_record_changes(v_old, v_new), ''),
                               CASE WHEN v_old.tel IS DISTINCT FROM v_new.tel
                                    THEN format('연락처: %s → %s', v_old.tel, v_new.tel) END,
                               CASE WHEN v_had_truck THEN NULLIF(corv_rider_truck_changes(v_old_t, v_new_t), '')
                                    ELSE '화물 정보 등록' END);
        v_changes := COALESCE(NULLIF(v_changes, ''), '변경 내용 없음');
    ELSE
        v_changes := format('신규등록: %s, 사번 %s', v_new.name, v_new.rider_no);
    END IF;
    INSERT INTO rider_history (rider_id, company_id, operator_id, operator_name, rider_name, rider_no, edit_flag,
                               content)
    VALUES (v_rider, p_company, v_session.user_id, left(COALESCE(v_operator.name, ''), 39), v_new.name,
            v_new.rider_no, CASE WHEN p_rider > 0 THEN 1 ELSE 0 END, left(v_changes, 511));
    RETURN v_rider;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetRiderInfo_truck(integer, integer, text, text, text, text, integer, integer,
    integer, text, text, text, text, text, text, text, text, text, text, text, text, text, integer, text, text,
    text, text, text, integer, text, text, text, text, integer, integer) TO corvantis;
