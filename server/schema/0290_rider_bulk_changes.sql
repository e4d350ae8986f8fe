-- Which operator changed which setting of a rider from the bulk settings
-- window, and when.
CREATE TABLE rider_setting_log (
    log_id         bigserial     PRIMARY KEY,
    rider_id       integer       NOT NULL,
    field_index    integer       NOT NULL,
    operator_id    integer       NOT NULL DEFAULT 0,
    operator_name  varchar(39)   NOT NULL DEFAULT '',
    changed_at     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX rider_setting_log_rider ON rider_setting_log (rider_id, log_id);
