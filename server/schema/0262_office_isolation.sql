-- What keeps one head office's connections from another's (server/README.md,
-- "Roles and the session"): expiry and lockout as instants, so that no
-- session setting moves them; refused logins counted per head office login;
-- send-log rows of another head office's groups waiting for that office;
-- limits of the work tables and the refusal lists.

-- Instants, not wall-clock times: a time zone a session sets changes nothing.
ALTER TABLE login_failures ALTER COLUMN failed TYPE timestamptz USING failed AT TIME ZONE current_setting('TimeZone'),
                           ALTER COLUMN failed SET DEFAULT clock_timestamp();
ALTER TABLE client_sessions ALTER COLUMN created TYPE timestamptz USING created AT TIME ZONE current_setting('TimeZone'),
                            ALTER COLUMN created SET DEFAULT clock_timestamp(),
                            ALTER COLUMN expires TYPE timestamptz USING expires AT TIME ZONE current_setting('TimeZone'),
                            ALTER COLUMN ended TYPE timestamptz USING ended AT TIME ZONE current_setting('TimeZone');
ALTER TABLE pc_approval_requests
    ALTER COLUMN expires TYPE timestamptz USING expires AT TIME ZONE current_setting('TimeZone'),
    ALTER COLUMN created TYPE timestamptz USING created AT TIME ZONE current_setting('TimeZone'),
    ALTER COLUMN created SET DEFAULT clock_timestamp();

-- Refused logins are counted per head office whose login made the attempt:
-- guesses through one office's connection neither lock nor unlock a login
-- id for another office. A row written without one is of the head office
-- of the login id's operator.
ALTER TABLE login_failures ADD COLUMN office integer NOT NULL DEFAULT 0;
DROP INDEX login_failures_login;
CREATE INDEX login_failures_login ON login_failures (login_id, office, failed);

CREATE FUNCTION login_failures_office() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.office = 0 THEN
        NEW.office := COALESCE((SELECT c.parent_code FROM operators o JOIN companies c ON c.company_id = o.company_id
                                 WHERE o.login_id = NEW.login_id AND o.login_id <> ''), 0);
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER login_failures_office BEFORE INSERT ON login_failures
    FOR EACH ROW EXECUTE FUNCTION login_failures_office();

-- Send-log rows for the groups of a head office other than the writing
-- session's: they wait here until a send-log read of that office appends
-- them to tbSendLog under its own lock (corv_send_log_to, dbo.ca_GetSendLog),
-- so that no transaction of one office holds another office's lock.
-- offices: the head offices whose clients read the row.
CREATE TABLE tbSendLogPending (
    pending_id  bigserial    PRIMARY KEY,
    offices     integer[]    NOT NULL,
    group_id    integer      NOT NULL,
    company_id  integer      NOT NULL,
    value1      integer      NOT NULL,
    value2      integer      NOT NULL,
    log_type    integer      NOT NULL,
    created     timestamptz  NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX tbSendLogPending_offices ON tbSendLogPending USING gin (offices);
-- The start id of a reader: the newest row of its group or its company.
CREATE INDEX tbSendLog_group_company ON tbSendLog (group_id, company_id, nID);

INSERT INTO server_settings (name, value) VALUES
    ('sms_work_rows_max', 10000),   -- numbers one SMS send or one refusal-list import takes
    ('sms_deny_rows_max', 50000)    -- numbers of one company's SMS refusal list
ON CONFLICT (name) DO NOTHING;
