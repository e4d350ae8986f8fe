-- A received call records the customer the order window picked for it: his
-- name, business client, department and contact person beside his id.
ALTER TABLE tbCallList ADD COLUMN customer_name varchar(39) NOT NULL DEFAULT '';
ALTER TABLE tbCallList ADD COLUMN biz_name      varchar(39) NOT NULL DEFAULT '';
ALTER TABLE tbCallList ADD COLUMN dept_name     varchar(39) NOT NULL DEFAULT '';
ALTER TABLE tbCallList ADD COLUMN manager       varchar(39) NOT NULL DEFAULT '';
