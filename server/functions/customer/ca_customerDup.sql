-- Merges customers into one kept customer, in one transaction: their orders
-- (today's and the archived ones, also as start or destination customer),
-- call-list entries, further phone numbers (a merged customer's main number
-- too, when the kept one has it not), memos, main places, mileage and
-- completed counts go to the kept customer; then the merged customers are
-- deleted. p_list holds 1 to 30 ids joined by "," without spaces. Returns
-- the kept customer's completed count after the merge; -1 an unknown
-- customer; -2 the operator lacks the right 고객관리; -3 a list that is not
-- 1 to 30 other ids; -4 a merged customer of another company than the kept
-- one. A customer of another head office is refused as an error.
CREATE OR REPLACE FUNCTION ca_customerDup(p_keep integer, p_list text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer;
    v_ids integer[];
    v_id integer;
    v_mileage integer;
    v_done integer;
    v_keep customers%ROWTYPE;
BEGIN
    PERFORM corv_session();
    IF NOT corv_has_customer_admin() THEN
        RETURN -2;
    END IF;
    IF coalesce(p_list, '') !~ '^[1-9][0-9]{0,9}(,[1-9][0-9]{0,9}){0,29}$' THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(string_to_array(p_list, ',')) x WHERE x::bigint > 2147483647) THEN
        RETURN -3;
    END IF;
    SELECT array_agg(DISTINCT x::integer) INTO v_ids FROM unnest(string_to_array(p_list, ',')) x;
    IF v_ids IS NULL OR p_keep = ANY (v_ids) THEN
        RETURN -3;
    END IF;
    v_company := corv_check_customer(p_keep);
    IF v_company = 0 THEN
        RETURN -1;
    END IF;
    FOREACH v_id IN ARRAY v_ids LOOP
        CASE corv_check_customer(v_id)
            WHEN 0 THEN RETURN -1;
            WHEN v_company THEN NULL;
            ELSE RETURN -4;
        END CASE;
    END LOOP;
    -- The kept row first, then the merged ones in id order, so two merges
    -- over the same customers wait for each other.
    PERFORM 1 FROM customers c WHERE c.customer_id = p_keep FOR UPDATE;
    PERFORM 1 FROM customers c WHERE c.customer_id = ANY (v_ids) ORDER BY c.customer_id FOR UPDATE;
    SELECT * INTO v_keep FROM customers c WHERE c.customer_id = p_keep;

    UPDATE tbOrder o SET customer_id = p_keep WHERE o.customer_id = ANY (v_ids);
    UPDATE tbOrder o SET start_customer_id = p_keep WHERE o.start_customer_id = ANY (v_ids);
    UPDATE tbOrder o SET dest_customer_id = p_keep WHERE o.dest_customer_id = ANY (v_ids);
    UPDATE tbOrderOld o SET customer_id = p_keep WHERE o.customer_id = ANY (v_ids);
    UPDATE tbOrderOld o SET start_customer_id = p_keep WHERE o.start_customer_id = ANY (v_ids);
    UPDATE tbOrderOld o SET dest_customer_id = p_keep WHERE o.dest_customer_id = ANY (v_ids);
    UPDATE tbCallList l SET customer_id = p_keep WHERE l.customer_id = ANY (v_ids);
    UPDATE customer_memos m SET customer_id = p_keep WHERE m.customer_id = ANY (v_ids);
    UPDATE customer_important_places p SET customer_id = p_keep WHERE p.customer_id = ANY (v_ids);
    -- Further numbers are unique per company: the merged ones move, the
    -- merged customers' main numbers join them when the kept one has them not.
    UPDATE customer_phones p SET customer_id = p_keep WHERE p.customer_id = ANY (v_ids);
    INSERT INTO customer_phones (customer_id, company_id, tel)
    SELECT DISTINCT p_keep, v_company, c.tel
      FROM customers c
     WHERE c.customer_id = ANY (v_ids) AND c.tel <> ''
       AND corv_phone_digits(c.tel) <> corv_phone_digits(v_keep.tel)
    ON CONFLICT (company_id, tel) DO NOTHING;

    SELECT coalesce(sum(c.mileage), 0), coalesce(sum(c.done_count), 0) INTO v_mileage, v_done
      FROM customers c WHERE c.customer_id = ANY (v_ids);
    v_done := LEAST(v_keep.done_count + v_done, 32767);
    UPDATE customers c
       SET mileage = c.mileage + v_mileage,
           done_count = v_done,
           first_use = LEAST(c.first_use, (SELECT min(m.first_use) FROM customers m WHERE m.customer_id = ANY (v_ids))),
           last_use = GREATEST(c.last_use, (SELECT max(m.last_use) FROM customers m WHERE m.customer_id = ANY (v_ids)))
     WHERE c.customer_id = p_keep;
    IF v_mileage <> 0 THEN
        INSERT INTO mileage_ledger (owner_kind, owner_id, amount, total, kind, memo, company_id, user_id)
        VALUES (0, p_keep, v_mileage, v_keep.mileage + v_mileage, 1,
                format('고객합치기 (%s명)', cardinality(v_ids)), v_company, (corv_session()).user_id);
    END IF;
    DELETE FROM mileage_ledger m WHERE m.owner_kind = 0 AND m.owner_id = ANY (v_ids);
    DELETE FROM customers c WHERE c.customer_id = ANY (v_ids);
    RETURN v_done;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_customerDup(integer, text) TO corvantis;
