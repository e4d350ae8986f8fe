-- Appends one send-log row. Writers are serialised by a transaction-level
-- advisory lock taken before the id, so that log ids commit in order: a
-- reader that has seen id N never misses a smaller id committed later.
-- p_group 0 is every group; p_company 0 is every company of the group.
CREATE OR REPLACE FUNCTION corv_send_log_to(p_group integer, p_company integer, p_value1 integer,
                                            p_value2 integer, p_type integer)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    v_id bigint;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('corvantis.sendlog'));
    INSERT INTO tbSendLog (group_id, company_id, value1, value2, log_type)
    VALUES (p_group, p_company, p_value1, p_value2, p_type)
    RETURNING nID INTO v_id;
    RETURN v_id;
END $$;

-- A row for every company of one group.
CREATE OR REPLACE FUNCTION corv_send_log(p_group integer, p_value1 integer, p_value2 integer, p_type integer)
RETURNS bigint
LANGUAGE sql AS $$
    SELECT corv_send_log_to(p_group, 0, p_value1, p_value2, p_type)
$$;
