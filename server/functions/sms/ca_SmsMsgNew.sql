-- Queues one SMS text for its recipients and charges the company's call
-- money for them, in one transaction. The recipients are p_first alone when
-- p_table is empty, else the rows the operator copied into its work table
-- (see ca_CreateTempTable), which the call empties. Numbers are kept as
-- digits; with p_use_deny = 1 the numbers that refused SMS to the company are
-- left out. Returns the number of messages queued; 0 when no recipient is
-- left; -100 when the call money does not cover them (nothing queued,
-- nothing charged). p_kind is stored with the messages; p_count and
-- p_center are carried by the call: the server counts the rows itself and
-- takes the centre from the company. Only an operator with the right to
-- send SMS sends, from one of the office's own numbers (corv_sms_callbacks)
-- or with none; the work table is this connection's (ca_CreateTempTable).
CREATE OR REPLACE FUNCTION ca_SmsMsgNew(p_kind integer, p_count integer, p_message text, p_callback text,
                                        p_mode integer, p_send_at text, p_company integer, p_first text,
                                        p_use_deny integer, p_table text, p_center integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_message text := rtrim(coalesce(p_message, ''));
    v_phones text[];
    v_send_at timestamp(0);
    v_price numeric(10, 2);
    v_cost integer;
    v_balance bigint;
    v_n integer;
BEGIN
    PERFORM corv_check_sms_right();
    -- A send without a callback number the operator confirmed goes as it is.
    IF regexp_replace(coalesce(p_callback, ''), '[^0-9]', '', 'g') <> ''
       AND NOT EXISTS (SELECT 1 FROM corv_sms_callbacks(p_company) n
                        WHERE n.number = regexp_replace(coalesce(p_callback, ''), '[^0-9]', '', 'g')) THEN
        RAISE EXCEPTION '등록되지 않은 회신번호입니다.' USING ERRCODE = '42501';
    END IF;
    IF v_message = '' THEN
        RAISE EXCEPTION '내용이 없습니다.';
    END IF;
    IF octet_length(convert_to(v_message, 'UHC')) > 80 THEN
        RAISE EXCEPTION '문자 내용은 80바이트까지입니다.';
    END IF;
    IF p_mode = 1 THEN
        v_send_at := p_send_at::timestamp(0);
    ELSE
        v_send_at := localtimestamp(0);
    END IF;

    IF coalesce(p_table, '') = '' THEN
        v_phones := ARRAY[coalesce(p_first, '')];
    ELSE
        PERFORM corv_check_sms_table(p_table);
        IF to_regclass('pg_temp.' || quote_ident(p_table)) IS NULL THEN
            RETURN 0;
        END IF;
        EXECUTE format('SELECT array_agg(phone) FROM pg_temp.%I', p_table) INTO v_phones;
        PERFORM corv_work_table(p_table);
    END IF;

    SELECT coalesce(array_agg(DISTINCT d.digits), '{}') INTO v_phones
      FROM (SELECT regexp_replace(p, '[^0-9]', '', 'g') AS digits FROM unnest(v_phones) p) d
     WHERE d.digits <> '' AND length(d.digits) <= 20
       AND NOT (p_use_deny = 1 AND EXISTS (
               SELECT 1 FROM tbSmsDeny s
                WHERE s.company_code = p_company
                  AND regexp_replace(s.phone, '[^0-9]', '', 'g') = d.digits));
    v_n := cardinality(v_phones);
    IF v_n = 0 THEN
        RETURN 0;
    END IF;

    SELECT p.price INTO v_price
      FROM tbSmsPrice p
     WHERE p.company_id IN (p_company, 0)
     ORDER BY (p.company_id = p_company) DESC
     LIMIT 1;
    v_price := coalesce(v_price, 0);
    v_cost := ceil(v_n * v_price)::integer;

    -- One send of a company at a time, so two sends cannot spend the same money.
    PERFORM pg_advisory_xact_lock(8123, p_company);
    SELECT coalesce(sum(m.amount), 0) INTO v_balance FROM tbCallMoney m WHERE m.company_id = p_company;
    IF v_balance < v_cost THEN
        RETURN -100;
    END IF;

    INSERT INTO tbSmsOutbox (company_id, center_code, user_id, kind, phone, callback, message, scheduled,
                             send_at, price)
    SELECT p_company, c.center_code, v_session.user_id, coalesce(p_kind, 0), ph,
           left(btrim(coalesce(p_callback, '')), 20), v_message, p_mode = 1, v_send_at, v_price
      FROM unnest(v_phones) ph, companies c
     WHERE c.company_id = p_company;
    IF v_cost > 0 THEN
        INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind)
        VALUES (p_company, -v_cost, format('SMS %s건', v_n), 13);
    END IF;
    RETURN v_n;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -1;
END $$;
GRANT EXECUTE ON FUNCTION ca_SmsMsgNew(integer, integer, text, text, integer, text, integer, text, integer, text, integer)
    TO corvantis;
