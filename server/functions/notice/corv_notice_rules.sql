-- The notice rights of a company (notice_writers); none for a company not listed.
CREATE OR REPLACE FUNCTION corv_notice_rights(p_company integer)
RETURNS notice_writers
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT w FROM notice_writers w WHERE w.company_id = p_company),
                    ROW(p_company, false, false, false)::notice_writers)
$$;

-- Whether a company may read a notice: notices for every company or every
-- rider, its own, and those for the companies or riders of its group in its
-- head office.
CREATE OR REPLACE FUNCTION corv_notice_readable(n tbNotice, p_company integer, p_group integer, p_parent integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT n.audience IN (0, 2)
        OR n.company_id = p_company
        OR (p_group IS NOT NULL AND p_group <> 0
            AND EXISTS (SELECT 1 FROM companies w
                         WHERE w.company_id = n.company_id AND w.parent_code = p_parent
                           AND p_group = COALESCE(NULLIF(n.group_code, 0), w.group_code)))
$$;

-- The writer and audience a notice of the session's company is stored with:
-- a company without the rights writes under the operator's own name, for
-- its own riders.
CREATE OR REPLACE FUNCTION corv_notice_fields(r session_backends, p_writer text, p_audience integer,
                                              OUT writer text, OUT audience integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v notice_writers := corv_notice_rights(r.company_id);
BEGIN
    writer := CASE WHEN v.edit_writer THEN COALESCE(p_writer, '')
                   ELSE (SELECT o.name FROM operators o WHERE o.user_id = r.user_id) END;
    audience := CASE WHEN v.edit_audience THEN p_audience ELSE 3 END;
    IF audience IS NULL OR audience NOT BETWEEN 0 AND 3 THEN
        RAISE EXCEPTION '공지 구분이 올바르지 않습니다.' USING ERRCODE = '22023';
    END IF;
    writer := left(COALESCE(writer, ''), 40);
END $$;

-- "%Y-%m-%d %H:%M" as the client writes a notice's date.
CREATE OR REPLACE FUNCTION corv_notice_date(p_text text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_text !~ '^\d{4}-\d{2}-\d{2} \d{2}:\d{2}(:\d{2})?$' THEN
        RAISE EXCEPTION '작성일이 올바르지 않습니다.' USING ERRCODE = '22007';
    END IF;
    RETURN p_text::timestamp;
END $$;

-- The announcement rights of the session's company; refused without them.
CREATE OR REPLACE FUNCTION corv_check_announce_writer() RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r session_backends := corv_session();
BEGIN
    IF NOT (corv_notice_rights(r.company_id)).edit_announce THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = '공지 설정을 바꿀 권한이 없습니다.';
    END IF;
    RETURN r;
END $$;
