-- Numbers that refused SMS, per company. The send procedures skip them when
-- the sender asks for it.
CREATE TABLE tbSmsDeny (
    company_code integer     NOT NULL,
    phone        varchar(20) NOT NULL,
    created      timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    PRIMARY KEY (company_code, phone)
);
