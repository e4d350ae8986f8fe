-- Base of the central database: extensions, the dbo schema, the version
-- table and the send log.
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE SCHEMA IF NOT EXISTS dbo;

-- Program versions; the client compares Version with its own at start-up.
-- Sha256 is the hash of the published program file; the client runs a
-- downloaded program only when it matches.
CREATE TABLE tbVersion (
    Program    varchar(50)  PRIMARY KEY,
    Version    varchar(20)  NOT NULL,
    UpVersion  varchar(20)  NOT NULL DEFAULT '',
    Sha256     char(64)     NOT NULL DEFAULT '',
    UpSha256   char(64)     NOT NULL DEFAULT ''
);

-- Changes every client learns of through the send-log poller. group_id is the
-- company group the row is for.
CREATE TABLE tbSendLog (
    nID        bigserial    PRIMARY KEY,
    group_id   integer      NOT NULL,
    value1     integer      NOT NULL DEFAULT 0,
    value2     integer      NOT NULL DEFAULT 0,
    log_type   integer      NOT NULL,
    created    timestamp(3) NOT NULL DEFAULT localtimestamp(3)
);
CREATE INDEX tbSendLog_group ON tbSendLog (group_id, nID);
