-- Notices keep the call centre and company group of the writer's company.
ALTER TABLE tbNotice ADD COLUMN IF NOT EXISTS center_code integer NOT NULL DEFAULT 0;
ALTER TABLE tbNotice ADD COLUMN IF NOT EXISTS group_code integer NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS tbNotice_written ON tbNotice (written DESC, id DESC);

-- Companies whose operators may name a notice's writer, choose its audience
-- and keep the announcement pages. Every other company writes under the
-- operator's own name for its own riders (audience 3).
CREATE TABLE IF NOT EXISTS notice_writers (
    company_id     integer  PRIMARY KEY,
    edit_writer    boolean  NOT NULL DEFAULT false,
    edit_audience  boolean  NOT NULL DEFAULT false,
    edit_announce  boolean  NOT NULL DEFAULT false
);
INSERT INTO notice_writers (company_id, edit_writer, edit_audience, edit_announce) VALUES
    (1, true, true, true), (516, true, true, true), (599, true, true, true),
    (1930, true, true, false), (657, false, true, false), (913, false, true, false)
ON CONFLICT (company_id) DO NOTHING;

-- Announcement pages per company group of a head office; the clients of the
-- group's companies pop up the shown ones at start.
CREATE TABLE IF NOT EXISTS tbAnnounce (
    id           serial         PRIMARY KEY,
    parent_code  integer        NOT NULL,
    group_id     integer        NOT NULL DEFAULT 0,
    url          varchar(1024)  NOT NULL CHECK (url ~* '^https?://'),
    title        varchar(512)   NOT NULL DEFAULT '',
    shown        integer        NOT NULL DEFAULT 0 CHECK (shown IN (0, 1)),
    written      timestamp(0)   NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS tbAnnounce_group ON tbAnnounce (parent_code, group_id, id);

-- The start page's pages per company now come from the company's group.
DROP FUNCTION IF EXISTS ca_GetAnnouncePage(integer);
DROP TABLE IF EXISTS tbAnnouncePage;
