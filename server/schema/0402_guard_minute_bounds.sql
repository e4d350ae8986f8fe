-- The guard runs once a minute: a transaction held open, or sitting idle
-- in one, is ended within two minutes at bounds of 55 seconds. A bound
-- changed from the ones given before stays as it was set.
UPDATE server_settings SET value = 55 WHERE name = 'guard_transaction_seconds' AND value IN (100, 120);
UPDATE server_settings SET value = 55 WHERE name = 'guard_idle_transaction_seconds' AND value = 60;
