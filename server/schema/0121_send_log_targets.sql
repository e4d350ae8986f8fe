-- Send-log rows for one company, and the rows written by the tables whose
-- changes every client must learn of.
--
-- A row is for the clients of group_id (0: every group) and, when company_id
-- is not 0, only for that company's clients.
ALTER TABLE tbSendLog ADD COLUMN company_id integer NOT NULL DEFAULT 0;

-- Where the change of one company's data goes: its group, or the company
-- alone when it belongs to no group.
CREATE FUNCTION corv_send_log_target(p_company integer, OUT r_group integer, OUT r_company integer)
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(NULLIF(c.group_code, 0), 0)::integer,
           CASE WHEN COALESCE(c.group_code, 0) = 0 THEN p_company ELSE 0 END
      FROM (SELECT p_company AS id) x LEFT JOIN companies c ON c.company_id = x.id
$$;

-- Type 16 for every group an order belongs or belonged to: its company, its
-- rider's company and the company it was passed to, before and after.
CREATE FUNCTION tbOrder_send_log() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_order integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.order_id ELSE NEW.order_id END;
    v_companies integer[] := '{}';
    t record;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_companies := v_companies || ARRAY[OLD.company_id, OLD.rider_company_id, OLD.pass_company_id];
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_companies := v_companies || ARRAY[NEW.company_id, NEW.rider_company_id, NEW.pass_company_id];
    END IF;
    FOR t IN
        SELECT DISTINCT g.r_group, g.r_company
          FROM unnest(v_companies) AS c(id), corv_send_log_target(c.id) g
         WHERE c.id <> 0
         ORDER BY 1, 2
    LOOP
        PERFORM corv_send_log_to(t.r_group, t.r_company, 0, v_order, 16);
    END LOOP;
    RETURN NULL;
END $$;
CREATE TRIGGER tbOrder_send_log AFTER INSERT OR UPDATE OR DELETE ON tbOrder
    FOR EACH ROW EXECUTE FUNCTION tbOrder_send_log();

-- Type 31 to every client when the order refresh interval changes.
CREATE FUNCTION server_settings_send_log() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF (TG_OP = 'DELETE' AND OLD.name = 'order_refresh_seconds')
       OR (TG_OP <> 'DELETE' AND NEW.name = 'order_refresh_seconds') THEN
        PERFORM corv_send_log_to(0, 0, 0, 0, 31);
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER server_settings_send_log AFTER INSERT OR UPDATE OR DELETE ON server_settings
    FOR EACH ROW EXECUTE FUNCTION server_settings_send_log();

-- Type 32 to the company whose line the web caller-ID call came in on.
CREATE FUNCTION tbWebCti_send_log() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.company_id <> 0 THEN
        PERFORM corv_send_log_to(0, NEW.company_id, 0, NEW.cti_id, 32);
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER tbWebCti_send_log AFTER INSERT ON tbWebCti
    FOR EACH ROW EXECUTE FUNCTION tbWebCti_send_log();
