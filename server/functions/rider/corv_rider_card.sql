-- The columns of a rider card (ca_RiderInfo, ca_OtherRiderInfo); the caller
-- checks that the rider may be read. Position: the map grid.
CREATE OR REPLACE FUNCTION corv_rider_card(p_rider integer)
RETURNS TABLE (company_name text, rider_name text, rider_no integer, pda_phone text, mobile text,
               balance integer, registered timestamp, company_tel text, car_kind text, pos_x integer,
               pos_y integer)
LANGUAGE sql STABLE AS $$
    SELECT left(COALESCE(c.name, ''), 39)::text, left(r.name, 39)::text, r.rider_no::integer,
           left(r.pda_phone, 19)::text, left(r.mobile, 19)::text, r.balance, r.hire_date::timestamp,
           left(COALESCE(c.tel, ''), 19)::text,
           (CASE r.car_type WHEN 0 THEN '오토' WHEN 1 THEN '다마' WHEN 2 THEN '라보' WHEN 3 THEN '밴'
                            WHEN 4 THEN '지하철' WHEN 5 THEN '트럭' ELSE ' - ' END)::text,
           COALESCE(s.pos_x, 0), COALESCE(s.pos_y, 0)
      FROM riders r
      LEFT JOIN companies c ON c.company_id = r.company_id
      LEFT JOIN rider_status s ON s.rider_id = r.rider_id
     WHERE r.rider_id = p_rider
$$;
