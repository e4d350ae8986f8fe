-- Adds a page (http or https only) to a company group of the session's
-- head office (0: no group), not shown yet. Only a company with the
-- announcement right. Returns the new id.
CREATE OR REPLACE FUNCTION ca_SetAnnounce(p_group integer, p_url text, p_title text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_announce_writer();
    v_id integer;
BEGIN
    IF p_group IS DISTINCT FROM 0 THEN
        PERFORM corv_check_group_of(r, p_group);
    END IF;
    IF COALESCE(p_url, '') !~* '^https?://[^[:space:]]+$' OR length(p_url) > 1024 THEN
        RAISE EXCEPTION 'http 또는 https 주소만 공지로 등록할 수 있습니다.' USING ERRCODE = '22023';
    END IF;
    INSERT INTO tbAnnounce (parent_code, group_id, url, title)
    VALUES (r.parent_code, p_group, p_url, corv_fit(COALESCE(p_title, ''), 512))
    RETURNING id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetAnnounce(integer, text, text) TO corvantis;
