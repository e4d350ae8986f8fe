-- The log of received calls: one row per call a client took from the
-- caller-ID server, the web caller-ID service or the SMS results. call_time
-- is the client's time text ("%m-%d %H:%M:%S"); created is the server's.
-- user_id is the operator of the session that logged or took the call.
CREATE TABLE tbCallList (
    call_id       serial        PRIMARY KEY,
    company_id    integer       NOT NULL,
    user_id       integer       NOT NULL DEFAULT 0,
    operator_name varchar(39)   NOT NULL DEFAULT '',
    phone         varchar(39)   NOT NULL DEFAULT '',
    call_time     varchar(39)   NOT NULL DEFAULT '',
    line          varchar(39)   NOT NULL DEFAULT '',
    extension     varchar(39)   NOT NULL DEFAULT '',
    customer_id   integer       NOT NULL DEFAULT 0,
    created       timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbCallList_company_created ON tbCallList (company_id, created);
CREATE INDEX tbCallList_phone ON tbCallList (company_id, phone, created);
