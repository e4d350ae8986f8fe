-- Every change of an order bumps its row version, whatever function makes
-- it. The forms that store an order's fields (the order window's saves and
-- its save with a dispatch) send the version they loaded, and the server
-- refuses a save over a newer one (-400), so that no change made meanwhile
-- is overwritten unseen. The archive keeps the version an order had.
ALTER TABLE tbOrder ADD COLUMN row_version integer NOT NULL DEFAULT 1;
ALTER TABLE tbOrderOld ADD COLUMN row_version integer NOT NULL DEFAULT 1;

CREATE FUNCTION corv_order_bump_version() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.row_version := OLD.row_version + 1;
    RETURN NEW;
END $$;
CREATE TRIGGER tbOrder_version BEFORE UPDATE ON tbOrder
    FOR EACH ROW EXECUTE FUNCTION corv_order_bump_version();
CREATE TRIGGER tbOrderOld_version BEFORE UPDATE ON tbOrderOld
    FOR EACH ROW EXECUTE FUNCTION corv_order_bump_version();

-- The three order rows the client reads (0225_order_rows.sql) end with the
-- version: columns 123, 121 and 117.
DO $$
DECLARE
    v_row text;
    v_src text;
BEGIN
    FOREACH v_row IN ARRAY ARRAY['full', 'changed', 'single'] LOOP
        EXECUTE format('ALTER TYPE %I ADD ATTRIBUTE r_row_version integer', 'order_row_' || v_row);
        SELECT p.prosrc INTO STRICT v_src
          FROM pg_proc p
         WHERE p.oid = format('corv_order_row_%s(tbOrder, timestamp)', v_row)::regprocedure;
        EXECUTE format('CREATE OR REPLACE FUNCTION %I(m tbOrder, p_now timestamp) RETURNS SETOF %I '
                       'LANGUAGE sql STABLE AS %L',
                       'corv_order_row_' || v_row, 'order_row_' || v_row, v_src || ', m.row_version');
    END LOOP;
END $$;
