-- The fare of an order as the order window stands: basic fare, surcharge,
-- discount flag and discount. Companies keyed by dong ids send the dong ids
-- as decimal texts (and their fare type); the others send dong names. The
-- basic fare is the section fare (the customer's business client first),
-- else the distance fare of km (corv_fare_distance: the fare between the
-- two provinces when one is stored, else the basic distance fare; up to its
-- base distance the base fare, then the extra fare for every further step
-- begun, so a partial step counts whole). A company of the new fare scheme
-- prices a dong registered under a base dong (ca_GijunSet) by the base
-- dong's section fares, at the start and at the destination.
CREATE OR REPLACE FUNCTION ca_GetSearchPrice(
    p_company integer, p_customer integer, p_type integer, p_car integer, p_start text, p_dest text,
    p_km integer, p_trip integer, p_via text, p_express integer, p_kind integer, p_time text,
    p_ton integer, p_start_sido text, p_dest_sido text, p_truck_kind text)
RETURNS TABLE (basic integer, surcharge integer, discount_flag integer, discount integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_company integer := corv_fare_company(p_company);
    v_by_id boolean := corv_fare_by_id(v_company);
    v_biz integer := corv_fare_customer_biz(p_customer, v_session.parent_code);
    v_start_id integer := corv_fare_int(p_start);
    v_dest_id integer := corv_fare_int(p_dest);
    v_basic integer;
    v_discount record;
BEGIN
    IF EXISTS (SELECT 1 FROM new_price_companies n WHERE n.company_id = v_company) THEN
        v_start_id := corv_fare_base_dong(v_company, p_type, v_start_id);
        v_dest_id := corv_fare_base_dong(v_company, p_type, v_dest_id);
    END IF;
    v_basic := corv_fare_section(v_company, v_by_id, CASE WHEN v_by_id THEN p_type ELSE 0 END, v_biz,
                                 v_start_id, v_dest_id,
                                 COALESCE(p_start, ''), COALESCE(p_dest, ''), p_car);
    IF v_basic = 0 THEN
        v_basic := corv_fare_distance(v_company, p_km, p_start_sido, p_dest_sido);
    END IF;
    v_discount := corv_fare_discount(p_customer, v_basic, v_session.parent_code);
    RETURN QUERY SELECT v_basic,
                        corv_fare_surcharge(v_company, v_basic, p_trip, p_via, p_express, p_kind, corv_fare_time(p_time)),
                        v_discount.flag, v_discount.amount;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSearchPrice(integer, integer, integer, integer, text, text, integer, integer, text,
    integer, integer, text, integer, text, text, text) TO corvantis;
