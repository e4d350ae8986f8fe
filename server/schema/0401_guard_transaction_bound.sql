-- The guard runs every ten seconds: a transaction held open is ended within
-- two minutes at a bound of 100 seconds. A bound changed from the one given
-- before stays as it was set.
UPDATE server_settings SET value = 100 WHERE name = 'guard_transaction_seconds' AND value = 120;
