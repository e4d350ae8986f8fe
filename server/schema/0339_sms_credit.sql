-- The SMS credit of each company: what a company of the head office has
-- moved from its call money to pay its SMS (ca_Smscharge1). One row per
-- movement; the balance is the sum.
CREATE TABLE tbSmsCredit (
    entry_id    bigserial     PRIMARY KEY,
    company_id  integer       NOT NULL REFERENCES companies,
    amount      integer       NOT NULL,
    payer_id    integer       NOT NULL DEFAULT 0,   -- the company whose call money paid it
    user_id     integer       NOT NULL DEFAULT 0,
    created     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbSmsCredit_company ON tbSmsCredit (company_id);
