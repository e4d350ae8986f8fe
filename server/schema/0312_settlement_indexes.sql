-- The settlements also read the orders a company's riders carried for other
-- companies: by the rider's company and day, in the day's table and the archive.
CREATE INDEX tbOrder_rider_company_day ON tbOrder (rider_company_id, dt_register) WHERE rider_company_id <> 0;
CREATE INDEX tbOrderOld_rider_company_day ON tbOrderOld (rider_company_id, dt_register) WHERE rider_company_id <> 0;
