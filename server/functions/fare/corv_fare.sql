-- Helpers of the fare lookups and fare-table writes (not granted).

-- The company a fare call is about: 0 stands for the session's company.
CREATE OR REPLACE FUNCTION corv_fare_company(p_company integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF COALESCE(p_company, 0) = 0 THEN
        RETURN (corv_session()).company_id;
    END IF;
    RETURN p_company;
END $$;

-- Whether the company keys its section fares by dong ids and fare type (the
-- new fare scheme and the fare-type companies 640 and 967).
CREATE OR REPLACE FUNCTION corv_fare_by_id(p_company integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT p_company IN (640, 967) OR EXISTS (SELECT 1 FROM new_price_companies n WHERE n.company_id = p_company)
$$;

-- Whether the session's operator may change fare tables and fare types.
CREATE OR REPLACE FUNCTION corv_fare_may_edit() RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_user integer := (corv_session()).user_id;
BEGIN
    RETURN COALESCE((SELECT o.right_fare_table AND NOT o.retired FROM operators o WHERE o.user_id = v_user), false);
END $$;

-- The amount of a section fare for a vehicle kind (0 오토, 1 다마, 2 라보,
-- 3 밴, 4 지하철, 5 트럭; the item kinds 6-11 ride as 오토).
CREATE OR REPLACE FUNCTION corv_fare_amount(s fare_sections, p_car integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_car WHEN 1 THEN s.fare_damas WHEN 2 THEN s.fare_labo WHEN 3 THEN s.fare_van
                      WHEN 4 THEN s.fare_subway WHEN 5 THEN s.fare_truck ELSE s.fare_auto END
$$;

-- A decimal text as an integer (ten-digit dong codes included); 0 for
-- anything else, a number outside the integer range too.
CREATE OR REPLACE FUNCTION corv_fare_int(p_text text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_text ~ '^\s*-?[0-9]{1,10}\s*$' AND trim(p_text)::bigint BETWEEN -2147483648 AND 2147483647 THEN
        RETURN trim(p_text)::integer;
    END IF;
    RETURN 0;
END $$;

-- The order time as the client sends it ("2021-3-9 7:5:0"); now when it
-- cannot be read.
CREATE OR REPLACE FUNCTION corv_fare_time(p_text text) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN to_timestamp(p_text, 'YYYY-MM-DD HH24:MI:SS')::timestamp;
EXCEPTION WHEN OTHERS THEN
    RETURN localtimestamp;
END $$;

-- An amount or a percentage of the basic fare (truncated toward zero).
CREATE OR REPLACE FUNCTION corv_fare_part(p_basic integer, p_amount integer, p_percent boolean) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_percent THEN (p_basic::bigint * p_amount / 100)::integer ELSE p_amount END
$$;

-- Whether a time band covers an hour: from the start hour up to, not
-- including, the end hour (0 standing for 24); a band whose end is below
-- its start runs past midnight (22 to 6 covers 22:00-05:59).
CREATE OR REPLACE FUNCTION corv_fare_band_covers(p_start integer, p_end integer, p_hour integer) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_end = 0 THEN p_start <= p_hour
                WHEN p_end >= p_start THEN p_start <= p_hour AND p_hour < p_end
                ELSE p_hour >= p_start OR p_hour < p_end END
$$;

-- The surcharge of an order: the time-band rules covering the order's hour
-- (surcharge kinds 1-3 take the band kind - 1, kind 4 every band), the
-- weekday rules of the order's day (kinds 4 and 5), and the trip rules
-- (round trip, each via point, express). Kind 0 has no time or day part.
CREATE OR REPLACE FUNCTION corv_fare_surcharge(p_company integer, p_basic integer, p_trip integer, p_via text,
                                               p_express integer, p_kind integer, p_time timestamp)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_hour integer := extract(hour FROM p_time)::integer;
    v_day integer := extract(dow FROM p_time)::integer + 1;
    v_vias integer := (SELECT count(*) FROM regexp_split_to_table(COALESCE(p_via, ''), '/') v WHERE trim(v) <> '');
    v_total bigint := 0;
    w cost_by_way;
BEGIN
    IF p_kind BETWEEN 1 AND 4 THEN
        v_total := v_total + COALESCE((
            SELECT sum(corv_fare_part(p_basic, t.amount, t.percent)) FROM cost_by_time t
             WHERE t.company_id = p_company
               AND (p_kind = 4 OR t.kind = p_kind - 1)
               AND corv_fare_band_covers(t.start_hour, t.end_hour, v_hour)), 0);
    END IF;
    IF p_kind IN (4, 5) THEN
        v_total := v_total + COALESCE((
            SELECT sum(corv_fare_part(p_basic, d.amount, d.percent)) FROM cost_by_day d
             WHERE d.company_id = p_company AND d.week_day = v_day), 0);
    END IF;
    SELECT * INTO w FROM cost_by_way c WHERE c.company_id = p_company;
    IF FOUND THEN
        IF p_trip = 1 THEN
            v_total := v_total + corv_fare_part(p_basic, w.round_trip, w.round_trip_percent);
        END IF;
        v_total := v_total + v_vias * corv_fare_part(p_basic, w.via, w.via_percent);
        IF p_express <> 0 THEN
            v_total := v_total + corv_fare_part(p_basic, w.express, w.express_percent);
        END IF;
    END IF;
    RETURN LEAST(v_total, 2147483647)::integer;
END $$;

-- The distance fare of a company: the fare between the two provinces when
-- one is stored (either direction), else the basic distance fare; 0 when
-- neither exists. Every further step started beyond the base distance adds
-- the extra fare.
CREATE OR REPLACE FUNCTION corv_fare_distance(p_company integer, p_km integer, p_sido1 text, p_sido2 text)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    d fare_distances;
    v_km integer := GREATEST(COALESCE(p_km, 0), 0);
BEGIN
    SELECT * INTO d FROM fare_distances f
     WHERE f.company_id = p_company AND f.kind = 0 AND COALESCE(p_sido1, '') <> '' AND COALESCE(p_sido2, '') <> ''
       AND ((f.region1 = p_sido1 AND f.region2 = p_sido2) OR (f.region1 = p_sido2 AND f.region2 = p_sido1))
     ORDER BY f.distance_id LIMIT 1;
    IF NOT FOUND THEN
        SELECT * INTO d FROM fare_distances f WHERE f.company_id = p_company AND f.kind = 1
         ORDER BY f.distance_id LIMIT 1;
        IF NOT FOUND THEN
            RETURN 0;
        END IF;
    END IF;
    IF v_km > d.base_km AND d.extra_km > 0 THEN
        RETURN LEAST(d.base_fare::bigint + ((v_km - d.base_km + d.extra_km - 1) / d.extra_km)::bigint * d.extra_fare,
                     2147483647)::integer;
    END IF;
    RETURN d.base_fare;
END $$;

-- The customer's discount for a basic fare: (1, amount) when the customer
-- of the head office has one, else (0, 0).
CREATE OR REPLACE FUNCTION corv_fare_discount(p_customer integer, p_basic integer, p_parent integer,
                                              OUT flag integer, OUT amount integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    SELECT 1, corv_fare_part(p_basic, d.amount, d.percent) INTO flag, amount
      FROM fare_customer_discounts d
      JOIN customers c ON c.customer_id = d.customer_id
      JOIN companies co ON co.company_id = c.company_id
     WHERE d.customer_id = p_customer AND co.parent_code = p_parent;
    IF NOT FOUND THEN
        flag := 0;
        amount := 0;
    END IF;
END $$;

-- The business client of a customer of the head office (through its
-- department); 0 when none.
CREATE OR REPLACE FUNCTION corv_fare_customer_biz(p_customer integer, p_parent integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT d.biz_id FROM customers c
                       JOIN companies co ON co.company_id = c.company_id
                       JOIN biz_departments d ON d.dept_id = c.dept_id
                      WHERE c.customer_id = p_customer AND co.parent_code = p_parent AND c.dept_id > 0), 0)
$$;

-- The section fare of a vehicle between two dongs: the business client's
-- when it has one for the vehicle, else the basic fare of the fare type;
-- 0 when none.
CREATE OR REPLACE FUNCTION corv_fare_section(p_company integer, p_by_id boolean, p_type integer, p_biz integer,
                                             p_start_id integer, p_dest_id integer, p_start text, p_dest text,
                                             p_car integer)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_fare integer;
BEGIN
    IF p_by_id THEN
        SELECT corv_fare_amount(s, p_car) INTO v_fare FROM fare_sections s
         WHERE s.company_id = p_company AND s.by_id
           AND ((s.biz_id = 0 AND s.fare_type = p_type) OR (p_biz > 0 AND s.biz_id = p_biz))
           AND s.start_dong_id = p_start_id AND s.dest_dong_id = p_dest_id AND corv_fare_amount(s, p_car) > 0
         ORDER BY s.biz_id DESC LIMIT 1;
    ELSE
        SELECT corv_fare_amount(s, p_car) INTO v_fare FROM fare_sections s
         WHERE s.company_id = p_company AND NOT s.by_id
           AND (s.biz_id = 0 OR (p_biz > 0 AND s.biz_id = p_biz))
           AND s.start_dong = p_start AND s.dest_dong = p_dest AND corv_fare_amount(s, p_car) > 0
         ORDER BY s.biz_id DESC LIMIT 1;
    END IF;
    RETURN COALESCE(v_fare, 0);
END $$;
