-- Banks that issue the riders' virtual accounts (the payroll banks are in
-- banks).
CREATE TABLE virtual_account_banks (
    bank_code  integer      PRIMARY KEY,
    name       varchar(39)  NOT NULL
);
INSERT INTO virtual_account_banks (bank_code, name) VALUES
    (3, '기업은행'), (4, '국민은행'), (11, '농협은행'), (20, '우리은행'), (81, '하나은행'), (88, '신한은행');

-- The bank of a rider's virtual account (riders.virtual_account; 0 with none).
ALTER TABLE riders ADD COLUMN virtual_bank_code integer NOT NULL DEFAULT 0;
