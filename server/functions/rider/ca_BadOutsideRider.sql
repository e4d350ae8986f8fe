-- Adding and deleting a company's bad outside riders (ca_SelectBadOutsideRider
-- lists them). An entry's id is its value, the list's first column.

-- A new entry of the company, registered by the operator: its id, -2 when
-- the company has an entry for that phone, -1 for a phone that is not a
-- mobile number (at least 10 characters without dashes, beginning "01").
CREATE OR REPLACE FUNCTION ca_AddBadOutsideRider(p_company integer, p_rider_company text, p_name text,
                                                 p_phone text, p_memo text, p_user integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_phone text := replace(COALESCE(p_phone, ''), '-', '');
    v_id integer;
BEGIN
    PERFORM corv_check_operator(p_user);
    IF length(v_phone) < 10 OR left(v_phone, 2) <> '01' OR length(v_phone) > 79 THEN
        RETURN -1;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('corvantis.bad_outside_rider'), p_company);
    IF EXISTS (SELECT 1 FROM bad_outside_riders b
                WHERE b.company_id = p_company AND replace(b.mobile, '-', '') = v_phone) THEN
        RETURN -2;
    END IF;
    v_id := nextval(pg_get_serial_sequence('bad_outside_riders', 'bad_id'));
    INSERT INTO bad_outside_riders (bad_id, company_id, value, rider_company, rider_name, mobile, memo,
                                    registered_by, registered_at)
    SELECT v_id, p_company, v_id, corv_fit(COALESCE(p_rider_company, ''), 79), corv_fit(COALESCE(p_name, ''), 79),
           v_phone, corv_fit(COALESCE(p_memo, ''), 79), left(o.name, 79), localtimestamp(0)
      FROM operators o WHERE o.user_id = p_user;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_AddBadOutsideRider(integer, text, text, text, text, integer) TO corvantis;

-- Deletes the entry of that id of the logged-in head office (the latest
-- one should older entries share the id): 1 done, -1 none.
CREATE OR REPLACE FUNCTION ca_DelBadOutsideRider(p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    DELETE FROM bad_outside_riders d
     WHERE d.bad_id = (SELECT b.bad_id FROM bad_outside_riders b
                         JOIN companies c ON c.company_id = b.company_id
                        WHERE b.value = p_id AND c.parent_code = v_session.parent_code
                        ORDER BY b.registered_at DESC, b.bad_id DESC LIMIT 1);
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelBadOutsideRider(integer) TO corvantis;
