-- A business client's e-tax-invoice data: ten texts and three flags (mail,
-- SMS on issue, second SMS on issue). Only for a client of a company of the
-- session's head office; no row for an unknown client or one without data.
CREATE OR REPLACE FUNCTION ca_BizTaxLoad(p_biz integer)
RETURNS TABLE (biz_no text, client_name text, ceo_name text, biz_type text, biz_item text, dept_name text,
               contact_name text, mobile text, email text, address text, send_mail boolean, sms_on_issue boolean,
               sms_on_issue2 boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_company integer := corv_check_biz_client(p_biz);
BEGIN
    RETURN QUERY
        SELECT t.biz_no::text, t.client_name::text, t.ceo_name::text, t.biz_type::text, t.biz_item::text,
               t.dept_name::text, t.contact_name::text, t.mobile::text, t.email::text, t.address::text,
               t.send_mail, t.sms_on_issue, t.sms_on_issue2
          FROM biz_client_tax_info t
         WHERE t.biz_id = p_biz;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BizTaxLoad(integer) TO corvantis;

-- Stores the ten texts (each cut to 39 letters) and the three flags (0 or
-- not 0). Returns 1, 0 for an unknown client.
CREATE OR REPLACE FUNCTION ca_SetBizTaxInfo(p_biz integer, p_biz_no text, p_client_name text, p_ceo_name text,
    p_biz_type text, p_biz_item text, p_dept_name text, p_contact_name text, p_mobile text, p_email text,
    p_address text, p_send_mail integer, p_sms_on_issue integer, p_sms_on_issue2 integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_company integer := corv_check_biz_client(p_biz);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM biz_clients b WHERE b.biz_id = p_biz) THEN
        RETURN 0;
    END IF;
    INSERT INTO biz_client_tax_info AS t (biz_id, biz_no, client_name, ceo_name, biz_type, biz_item, dept_name,
        contact_name, mobile, email, address, send_mail, sms_on_issue, sms_on_issue2, saved_by)
    VALUES (p_biz, corv_fit(COALESCE(p_biz_no, ''), 39), corv_fit(COALESCE(p_client_name, ''), 39),
        corv_fit(COALESCE(p_ceo_name, ''), 39), corv_fit(COALESCE(p_biz_type, ''), 39), corv_fit(COALESCE(p_biz_item, ''), 39),
        corv_fit(COALESCE(p_dept_name, ''), 39), corv_fit(COALESCE(p_contact_name, ''), 39),
        corv_fit(COALESCE(p_mobile, ''), 39), corv_fit(COALESCE(p_email, ''), 39), corv_fit(COALESCE(p_address, ''), 39),
        COALESCE(p_send_mail, 0) <> 0, COALESCE(p_sms_on_issue, 0) <> 0, COALESCE(p_sms_on_issue2, 0) <> 0,
        r.user_id)
    ON CONFLICT (biz_id) DO UPDATE SET biz_no = EXCLUDED.biz_no, client_name = EXCLUDED.client_name,
        ceo_name = EXCLUDED.ceo_name, biz_type = EXCLUDED.biz_type, biz_item = EXCLUDED.biz_item,
        dept_name = EXCLUDED.dept_name, contact_name = EXCLUDED.contact_name, mobile = EXCLUDED.mobile,
        email = EXCLUDED.email, address = EXCLUDED.address, send_mail = EXCLUDED.send_mail,
        sms_on_issue = EXCLUDED.sms_on_issue, sms_on_issue2 = EXCLUDED.sms_on_issue2,
        saved_by = EXCLUDED.saved_by, changed = localtimestamp(0);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetBizTaxInfo(integer, text, text, text, text, text, text, text, text, text, text,
    integer, integer, integer) TO corvantis;
