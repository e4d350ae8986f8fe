-- Notices written by offices for companies and riders. Audience: 0 every
-- company, 1 the companies of the writer's group, 2 every rider, 3 the
-- riders of the writer's group.
CREATE TABLE IF NOT EXISTS tbNotice (
    id          serial        PRIMARY KEY,
    company_id  integer       NOT NULL,
    audience    integer       NOT NULL DEFAULT 0 CHECK (audience BETWEEN 0 AND 3),
    in_use      integer       NOT NULL DEFAULT 1,
    writer      varchar(40)   NOT NULL DEFAULT '',
    title       varchar(512)  NOT NULL DEFAULT '',
    content     varchar(2048) NOT NULL DEFAULT '',
    written     timestamp     NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS tbNotice_company ON tbNotice (company_id, id);
