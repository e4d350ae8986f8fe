-- A salesman's settlement sums the archived orders of a few thousand
-- customers: the customer index carries what it sums, so that each
-- customer's month is read from the index alone.
DROP INDEX tbOrderOld_customer;
CREATE INDEX tbOrderOld_customer ON tbOrderOld (customer_id, dt_register)
    INCLUDE (state, pay_kind, total_fare, commission_amount);
