-- The SMS section's lists: refusals get an id of their own, the outbox a
-- result text from the sender and an index on the send time, and the saved
-- phrases and happy-call texts their tables.
ALTER TABLE tbSmsDeny ADD COLUMN deny_id serial;
ALTER TABLE tbSmsDeny ADD CONSTRAINT tbSmsDeny_id UNIQUE (deny_id);
CREATE INDEX tbSmsDeny_created ON tbSmsDeny (company_code, created);

-- What the sender reports of a message; empty until it has reported.
ALTER TABLE tbSmsOutbox ADD COLUMN result varchar(511) NOT NULL DEFAULT '';
CREATE INDEX tbSmsOutbox_send_at ON tbSmsOutbox (company_id, send_at);

-- Phrases an office keeps for its SMS; "'" is stored as U+000F.
CREATE TABLE tbSmsSaveMsg (
    phrase_id   serial        PRIMARY KEY,
    company_id  integer       NOT NULL,
    message     varchar(160)  NOT NULL,
    created     timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbSmsSaveMsg_company ON tbSmsSaveMsg (company_id, phrase_id);

-- Courtesy texts the server sends to a customer when an order is dispatched
-- (kind 0) or completed (kind 1); kind 2 is a kept text not in use. A company
-- has at most one text of kind 0 and one of kind 1.
CREATE TABLE tbBaechaHappyCall (
    happy_id    serial         PRIMARY KEY,
    company_id  integer        NOT NULL,
    kind        integer        NOT NULL DEFAULT 2 CHECK (kind IN (0, 1, 2)),
    message     varchar(1023)  NOT NULL,
    changed     timestamp(0)   NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbBaechaHappyCall_company ON tbBaechaHappyCall (company_id, happy_id);
CREATE UNIQUE INDEX tbBaechaHappyCall_use ON tbBaechaHappyCall (company_id, kind) WHERE kind IN (0, 1);
