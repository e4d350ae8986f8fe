-- The four dispatch SMS templates of a company (slots 0-3), kept as typed:
-- tokens in brackets are expanded by the client for each order. A company
-- that never saved one has no row.
CREATE TABLE dispatch_sms_templates (
    company_id integer        PRIMARY KEY REFERENCES companies (company_id),
    template1  varchar(1023)  NOT NULL DEFAULT '',
    template2  varchar(1023)  NOT NULL DEFAULT '',
    template3  varchar(1023)  NOT NULL DEFAULT '',
    template4  varchar(1023)  NOT NULL DEFAULT '',
    changed_at timestamp(0)   NOT NULL DEFAULT localtimestamp(0)
);
