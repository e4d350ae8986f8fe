-- The head office of a mileage owner (kind 0 customer, 1 business client);
-- NULL when there is no such owner.
CREATE OR REPLACE FUNCTION corv_mileage_owner_office(p_biz integer, p_id integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT co.parent_code::integer
      FROM companies co
     WHERE co.company_id = CASE WHEN p_biz = 1
                                THEN (SELECT b.company_id FROM biz_clients b WHERE b.biz_id = p_id)
                                ELSE (SELECT c.company_id FROM customers c WHERE c.customer_id = p_id) END
$$;

-- Refuses an owner of another head office than the session's; returns
-- whether the owner exists.
CREATE OR REPLACE FUNCTION corv_check_mileage_owner(r session_backends, p_biz integer, p_id integer)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_office integer := corv_mileage_owner_office(p_biz, p_id);
BEGIN
    IF v_office IS NOT NULL AND v_office IS DISTINCT FROM r.parent_code THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('%s %s is not one of the logged-in head office',
                             CASE WHEN p_biz = 1 THEN 'business client' ELSE 'customer' END, p_id);
    END IF;
    RETURN v_office IS NOT NULL;
END $$;
