-- The server directory: address and port of each server the client talks
-- to. company_code 0 holds the entries every office uses; a company's own
-- rows replace them for that company.
-- role: 1 caller-ID and message server, 2 database server for worker
-- connections, 3 update server, 4 map server, 5 web and FTP server.
CREATE TABLE tbServerInfo (
    company_code integer  NOT NULL DEFAULT 0,
    role         integer  NOT NULL CHECK (role BETWEEN 1 AND 5),
    ip1          smallint NOT NULL DEFAULT 0,
    ip2          smallint NOT NULL DEFAULT 0,
    ip3          smallint NOT NULL DEFAULT 0,
    ip4          smallint NOT NULL DEFAULT 0,
    port         smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (company_code, role)
);
