-- An order as it may leave the server: for an order of another company the
-- ordering customer's phone, name, contact and department are blanked, and
-- unless it is shared as kind 3 or 4 also the start and destination names,
-- departments, contacts and directions and the remark; the customer charge
-- becomes 0. This is what the client blanks itself, so nothing it would hide
-- is sent. Places, phones of start and destination, positions, the other
-- fares, times and rider data stay.
CREATE OR REPLACE FUNCTION corv_order_mask(o tbOrder, p_own boolean)
RETURNS tbOrder
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_own THEN
        RETURN o;
    END IF;
    o.customer_phone := '';
    o.customer_name := '';
    o.customer_person := '';
    o.customer_dept := '';
    IF o.share_kind NOT IN (3, 4) THEN
        o.start_person := '';
        o.start_name := '';
        o.start_dept := '';
        o.start_guide := '';
        o.dest_person := '';
        o.dest_dept := '';
        o.dest_guide := '';
        o.dest_name := '';
        o.remark := '';
    END IF;
    o.customer_charge := 0;
    RETURN o;
END $$;
