-- A customer's first and last use are the times of the first and the last
-- order placed by the customer: a new customer has none yet (the zero date,
-- which the client shows as nothing), and every order placed sets them.
ALTER TABLE customers ALTER COLUMN first_use SET DEFAULT timestamp '1899-12-30',
                      ALTER COLUMN last_use SET DEFAULT timestamp '1899-12-30';

CREATE FUNCTION tbOrder_customer_use() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    UPDATE customers c
       SET first_use = CASE WHEN c.first_use <= timestamp '1900-01-01' THEN NEW.dt_register
                            ELSE LEAST(c.first_use, NEW.dt_register) END,
           last_use = GREATEST(c.last_use, NEW.dt_register)
     WHERE c.customer_id = NEW.customer_id
       AND (c.first_use <= timestamp '1900-01-01' OR c.first_use > NEW.dt_register OR c.last_use < NEW.dt_register);
    RETURN NULL;
END $$;
CREATE TRIGGER tbOrder_customer_use AFTER INSERT ON tbOrder
    FOR EACH ROW WHEN (NEW.customer_id > 0) EXECUTE FUNCTION tbOrder_customer_use();
