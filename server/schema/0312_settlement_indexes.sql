-- The settlements read a head office's month of orders by company and day,
-- and the orders its riders carried for other companies by the rider's
-- company and day. The archive's indexes carry the figures they sum, so
-- that a month is read from the index alone.
CREATE INDEX tbOrderOld_settlement ON tbOrderOld (company_id, dt_register)
    INCLUDE (rider_company_id, state, pay_kind, share_kind, total_fare, commission_amount);
CREATE INDEX tbOrderOld_rider_company_day ON tbOrderOld (rider_company_id, dt_register)
    INCLUDE (company_id, state, pay_kind, share_kind, total_fare, commission_amount) WHERE rider_company_id <> 0;
CREATE INDEX tbOrder_rider_company_day ON tbOrder (rider_company_id, dt_register) WHERE rider_company_id <> 0;
