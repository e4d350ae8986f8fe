-- Limits an office's login cannot lift from its own connection: how many
-- connections the login may hold (set on the login when the administration
-- makes it, corv_office_login), and how long one of its connections may stay
-- idle inside a transaction or run one statement before the owner's guard
-- (corv_connection_guard) ends it.
INSERT INTO server_settings (name, value) VALUES
    ('office_connection_limit', 100),        -- connections of one head office's login
    ('guard_idle_transaction_seconds', 60),  -- idle inside an open transaction
    ('guard_statement_seconds', 300)         -- one statement running
ON CONFLICT (name) DO NOTHING;
