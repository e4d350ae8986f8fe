-- The consignment details of an order of the logged-in head office: one row
-- (five texts, the memo, departure, arrival), none when it has no details.
CREATE OR REPLACE FUNCTION ca_GetConsignment(p_order integer)
RETURNS TABLE (invoice_no text, from_place text, to_place text, bus text, car_no text, memo text,
               departs timestamp, arrives timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    o tbOrder%ROWTYPE;
BEGIN
    PERFORM corv_session();
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    PERFORM corv_order_side(o.company_id, o.rider_company_id, o.pass_company_id, o.share_kind);
    RETURN QUERY
    SELECT c.invoice_no::text, c.from_place::text, c.to_place::text, c.bus::text, c.car_no::text, c.memo::text,
           COALESCE(c.departs, localtimestamp(0)), COALESCE(c.arrives, localtimestamp(0))
      FROM tbOrderConsign c WHERE c.order_id = p_order;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetConsignment(integer) TO corvantis;
