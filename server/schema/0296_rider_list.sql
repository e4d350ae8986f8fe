-- The rider list's previous day's balance reads each rider's first ledger
-- line of the day: in booking order, ties by line, without a sort.
CREATE INDEX rider_coin_ledger_rider_line ON rider_coin_ledger (rider_id, booked_at, ledger_id);
