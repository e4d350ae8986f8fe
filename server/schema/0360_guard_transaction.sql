-- How long one transaction of an office's connection may stay open, however
-- busy it keeps itself, before the connection guard (corv_connection_guard)
-- ends the connection: above any one call of the client's, each a
-- transaction of its own.
INSERT INTO server_settings (name, value) VALUES
    ('guard_transaction_seconds', 120)
ON CONFLICT (name) DO NOTHING;
