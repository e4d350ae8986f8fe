-- The contacts pane's address book.

-- The entries of a company: with p_kind 1 the company's own entries and the
-- entries shared in its company group, with p_kind 0 the shared ones alone.
-- Columns: id, name, phone, memo, kind.
CREATE OR REPLACE FUNCTION ca_AddrList(p_kind integer, p_company integer)
RETURNS TABLE (contact_id integer, name text, phone text, memo text, kind integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_group integer := (SELECT c.group_code FROM companies c WHERE c.company_id = p_company);
BEGIN
    RETURN QUERY
    SELECT a.contact_id, a.name::text, a.phone::text, a.memo::text, a.kind
      FROM contacts a
     WHERE (p_kind = 1 AND a.kind = 1 AND a.company_id = p_company)
        OR (p_kind IN (0, 1) AND a.kind = 0 AND v_group IS NOT NULL AND a.group_code = v_group)
     ORDER BY a.name, a.contact_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_AddrList(integer, integer) TO corvantis;

-- Adds (p_id 0) or changes an entry of the company; a shared entry (kind 0)
-- belongs to the company's group. The group is the company's own, whatever
-- p_group says. Returns the entry's id; 0 when there is nothing to save (no
-- name, a kind other than 0 and 1, or an entry the head office does not
-- own).
CREATE OR REPLACE FUNCTION ca_SaveAddr(p_id integer, p_kind integer, p_company integer, p_group integer,
                                       p_name text, p_phone text, p_memo text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_group integer := (SELECT c.group_code FROM companies c WHERE c.company_id = p_company);
    v_name text := corv_fit(btrim(COALESCE(p_name, '')), 39);
    v_id integer;
BEGIN
    IF v_name = '' OR p_kind NOT IN (0, 1) THEN
        RETURN 0;
    END IF;
    IF p_id = 0 THEN
        INSERT INTO contacts (kind, company_id, group_code, name, phone, memo, changed_by)
        VALUES (p_kind, p_company, v_group, v_name, corv_fit(COALESCE(p_phone, ''), 39),
                corv_fit(COALESCE(p_memo, ''), 511), v_session.user_id)
        RETURNING contact_id INTO v_id;
        RETURN v_id;
    END IF;
    UPDATE contacts a
       SET kind = p_kind, company_id = p_company, group_code = v_group, name = v_name,
           phone = corv_fit(COALESCE(p_phone, ''), 39), memo = corv_fit(COALESCE(p_memo, ''), 511),
           changed_by = v_session.user_id, changed = localtimestamp(0)
     WHERE a.contact_id = p_id
       AND a.company_id IN (SELECT c.company_id FROM companies c WHERE c.parent_code = v_session.parent_code)
    RETURNING a.contact_id INTO v_id;
    RETURN COALESCE(v_id, 0);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SaveAddr(integer, integer, integer, integer, text, text, text) TO corvantis;

-- Deletes an entry of a company of the logged-in head office: 1 deleted,
-- 0 no such entry.
CREATE OR REPLACE FUNCTION ca_DelAddr(p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    DELETE FROM contacts a
     WHERE a.contact_id = p_id
       AND a.company_id IN (SELECT c.company_id FROM companies c WHERE c.parent_code = v_session.parent_code);
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelAddr(integer) TO corvantis;
