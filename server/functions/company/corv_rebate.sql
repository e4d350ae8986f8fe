-- Helpers of the refund requests and deposit lists (not granted to the client).

-- The companies a company's refund and deposit lists show: itself and the
-- companies whose call centre it is, within its head office.
CREATE OR REPLACE FUNCTION corv_rebate_companies(p_company integer) RETURNS SETOF integer
LANGUAGE sql STABLE AS $$
    SELECT c.company_id
      FROM companies me
      JOIN companies c ON c.parent_code = me.parent_code AND NOT c.deleted
                      AND (c.company_id = me.company_id OR c.center_code = me.company_id)
     WHERE me.company_id = p_company
$$;

-- Whether the session's company acts for a company's refund: the company
-- itself or a company of its group (the rule of the cancellation).
CREATE OR REPLACE FUNCTION corv_rebate_may_act(p_me integer, p_company integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM companies me JOIN companies c ON c.company_id = p_company
                    WHERE me.company_id = p_me AND c.parent_code = me.parent_code
                      AND (c.company_id = me.company_id OR (c.group_code <> 0 AND c.group_code = me.group_code)))
$$;

-- A list period as the pages send it ("YYYY-MM-DD HH24:MI"); the last
-- minute is included whole.
CREATE OR REPLACE FUNCTION corv_list_minute(p_text text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_text IS NULL OR p_text !~ '^\d{4}-\d{2}-\d{2} \d{2}:\d{2}$' THEN
        RAISE EXCEPTION USING ERRCODE = '22007', MESSAGE = format('not a time of the list: %s', COALESCE(p_text, 'NULL'));
    END IF;
    RETURN to_timestamp(p_text, 'YYYY-MM-DD HH24:MI')::timestamp;
END $$;

-- The words of a refund request's state: 1 pending, 0 approved, 2 cancelled.
CREATE OR REPLACE FUNCTION corv_rebate_state_text(p_state integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_state WHEN 1 THEN '승인대기' WHEN 0 THEN '승인' WHEN 2 THEN '취소' ELSE '' END
$$;
