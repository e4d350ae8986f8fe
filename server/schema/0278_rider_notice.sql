-- Messages an operator writes to a rider (the rider card and the rider
-- notice): saved message texts of a company, the operator who queued a
-- message, and the position a partner program reports for its riders.

-- Message texts a company keeps for its operators to pick.
CREATE TABLE tbOrderMsg (
    msg_id      serial        PRIMARY KEY,
    company_id  integer       NOT NULL,
    message     varchar(2047) NOT NULL DEFAULT '',
    created_at  timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX tbOrderMsg_company ON tbOrderMsg (company_id);

-- The operator who queued a rider message (0: a dispatch's own message).
ALTER TABLE rider_messages ADD COLUMN user_id integer NOT NULL DEFAULT 0;
ALTER TABLE rider_messages ADD COLUMN company_id integer NOT NULL DEFAULT 0;
CREATE INDEX rider_messages_rider ON rider_messages (rider_id, created);

-- A rider of a partner program reports WGS84, in millionths of a degree
-- (0 = no position).
ALTER TABLE rider_status ADD COLUMN lon_micro integer NOT NULL DEFAULT 0;
ALTER TABLE rider_status ADD COLUMN lat_micro integer NOT NULL DEFAULT 0;
