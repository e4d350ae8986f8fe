-- What goes on the tax invoices issued for a rider who works as a business
-- of his own: one row per rider. consent (위수탁 세금계산서발행 동의) is
-- given elsewhere; the rider dialog shows it and never writes it.
CREATE TABLE IF NOT EXISTS rider_invoice_info (
    rider_id    integer       PRIMARY KEY REFERENCES riders ON DELETE CASCADE,
    biz_no      varchar(127)  NOT NULL DEFAULT '',
    biz_name    varchar(39)   NOT NULL DEFAULT '',
    owner_name  varchar(39)   NOT NULL DEFAULT '',
    biz_type    varchar(39)   NOT NULL DEFAULT '',
    biz_item    varchar(39)   NOT NULL DEFAULT '',
    email       varchar(39)   NOT NULL DEFAULT '',
    biz_addr    varchar(127)  NOT NULL DEFAULT '',
    consent     boolean       NOT NULL DEFAULT false,
    changed_at  timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);

-- ca_FindRiderInfo returns the rider's balance as a fourth column now.
DROP FUNCTION IF EXISTS ca_FindRiderInfo(integer);
