-- A rider's tax-invoice data. The rider must be one of the logged-in head
-- office.

-- One row, or none for an unknown rider or one without data.
CREATE OR REPLACE FUNCTION ca_GetRiderInvoiceInfo(p_rider integer)
RETURNS TABLE (biz_no text, biz_name text, owner_name text, biz_type text, biz_item text, email text,
               biz_addr text, consent integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_check_rider(p_rider);
BEGIN
    RETURN QUERY
    SELECT i.biz_no::text, i.biz_name::text, i.owner_name::text, i.biz_type::text, i.biz_item::text,
           i.email::text, i.biz_addr::text, CASE WHEN i.consent THEN 1 ELSE 0 END
      FROM rider_invoice_info i
     WHERE i.rider_id = p_rider AND v_company <> 0;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetRiderInvoiceInfo(integer) TO corvantis;

-- Stores the seven texts as given (empty ones too); the consent flag stays
-- as it is. 1 saved; 0 for an unknown rider (key 0 included) or a text
-- longer than its column.
CREATE OR REPLACE FUNCTION ca_SetRiderInvoiceInfo(p_rider integer, p_biz_no text, p_biz_name text,
                                                  p_owner text, p_biz_type text, p_biz_item text,
                                                  p_email text, p_biz_addr text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_check_rider(p_rider);
BEGIN
    PERFORM corv_check_right('rider_admin');
    IF v_company = 0 THEN
        RETURN 0;
    END IF;
    IF length(COALESCE(p_biz_no, '')) > 127 OR length(COALESCE(p_biz_addr, '')) > 127
       OR greatest(length(COALESCE(p_biz_name, '')), length(COALESCE(p_owner, '')),
                   length(COALESCE(p_biz_type, '')), length(COALESCE(p_biz_item, '')),
                   length(COALESCE(p_email, ''))) > 39 THEN
        RETURN 0;
    END IF;
    INSERT INTO rider_invoice_info AS i (rider_id, biz_no, biz_name, owner_name, biz_type, biz_item, email, biz_addr)
    VALUES (p_rider, COALESCE(p_biz_no, ''), COALESCE(p_biz_name, ''), COALESCE(p_owner, ''),
            COALESCE(p_biz_type, ''), COALESCE(p_biz_item, ''), COALESCE(p_email, ''), COALESCE(p_biz_addr, ''))
    ON CONFLICT (rider_id) DO UPDATE
       SET biz_no = EXCLUDED.biz_no, biz_name = EXCLUDED.biz_name, owner_name = EXCLUDED.owner_name,
           biz_type = EXCLUDED.biz_type, biz_item = EXCLUDED.biz_item, email = EXCLUDED.email,
           biz_addr = EXCLUDED.biz_addr, changed_at = localtimestamp(0);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetRiderInvoiceInfo(integer, text, text, text, text, text, text, text) TO corvantis;
