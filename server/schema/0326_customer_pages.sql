-- The business-client list's further texts and settings, and the read mark
-- of a customer memo.
ALTER TABLE biz_clients
    ADD COLUMN biz_no    varchar(40) NOT NULL DEFAULT '',   -- 사업자번호
    ADD COLUMN biz_item  varchar(40) NOT NULL DEFAULT '',   -- 종목
    ADD COLUMN biz_type  varchar(40) NOT NULL DEFAULT '',   -- 업태
    ADD COLUMN option1   integer     NOT NULL DEFAULT 0,
    ADD COLUMN option2   integer     NOT NULL DEFAULT 0,
    ADD COLUMN option3   integer     NOT NULL DEFAULT 0;

ALTER TABLE customer_memos ADD COLUMN is_read boolean NOT NULL DEFAULT false;
CREATE INDEX customer_memos_written ON customer_memos (written);
