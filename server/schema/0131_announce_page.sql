-- Announcement pages of a company, shown once at the client's start.
CREATE TABLE IF NOT EXISTS tbAnnouncePage (
    id         serial PRIMARY KEY,
    company_id integer NOT NULL,
    url        varchar(1024) NOT NULL,
    sort_order integer NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tbAnnouncePage_company ON tbAnnouncePage (company_id, sort_order, id);
