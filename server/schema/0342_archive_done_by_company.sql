-- The customer section's weekday and hour-band counts read a year of one
-- company's completed archived orders: this index answers them without the
-- archive's wide rows.
CREATE INDEX tborderold_company_done ON tbOrderOld (company_id, dt_register)
    INCLUDE (customer_id, total_fare) WHERE state = 6 AND customer_id > 0;
