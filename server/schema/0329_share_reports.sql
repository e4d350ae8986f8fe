-- What an SMS gateway reports back for a message: the recipient's carrier
-- and the time the handset received it (the result text is 0319's). Empty
-- until a gateway reports them.
ALTER TABLE tbSmsOutbox ADD COLUMN carrier varchar(39) NOT NULL DEFAULT '';
ALTER TABLE tbSmsOutbox ADD COLUMN received_at timestamp(0);

-- The share-log page reads a period of the order log.
CREATE INDEX tbOrderLog_created ON tbOrderLog (created);
