-- Orders of earlier days moved out of the day's table, same columns.
CREATE TABLE tbOrderOld (LIKE tbOrder INCLUDING DEFAULTS);
ALTER TABLE tbOrderOld ADD PRIMARY KEY (order_id);
CREATE INDEX tbOrderOld_register ON tbOrderOld (dt_register);

-- Saved remark texts of a company, offered in the order window.
CREATE TABLE tbRemark (
    remark_id   serial PRIMARY KEY,
    company_id  integer NOT NULL,
    remark      varchar(2047) NOT NULL DEFAULT '',
    created_at  timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbRemark_company ON tbRemark (company_id);
