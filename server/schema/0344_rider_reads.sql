-- The rider list reads a head office's riders in its order (company, rider
-- number, id) straight off the index.
CREATE INDEX riders_company_order ON riders (company_id, rider_no, rider_id);

-- A rider's completed orders of a period in the day's table, with the order
-- number for the check against the archive, without reading the rows.
CREATE INDEX tborder_rider_done ON tbOrder (rider_id, dt_register, order_id) WHERE state = 6;
