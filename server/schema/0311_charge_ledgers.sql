-- What the charge-money ledgers show of a call-money movement: its ledger
-- kind, the company's balance after it, and the order it belongs to.
--
-- ledger_kind (the company and rider ledgers' codes): 0 현금, 1 송금, 2 입금,
-- 3 신용, 4 오더, 5 콜비이전, 6 일비, 7 기타, 8 재접, 9 출금, 10 적립금,
-- 11 현금카드, 12 미수, 13 문자 (an SMS charge).
-- branch_kind (the branch ledger's codes): 0 기타, 1 기사 사용료, 2 문자전송,
-- 3 가상계좌, 4 오더처리, 5 충전금이전, 6 프로그램 사용료.
-- A writer that leaves them NULL gets them from the row's kind and amount;
-- a writer that names an order gets the order's companies, rider, places
-- and day filled in (tbCallMoney_fill).
ALTER TABLE tbCallMoney
    ADD COLUMN ledger_kind        smallint,
    ADD COLUMN branch_kind        smallint,
    ADD COLUMN balance_after      bigint       NOT NULL DEFAULT 0,
    ADD COLUMN order_id           integer      NOT NULL DEFAULT 0,
    ADD COLUMN order_company      integer      NOT NULL DEFAULT 0,
    ADD COLUMN receive_company    integer      NOT NULL DEFAULT 0,
    ADD COLUMN rider_id           integer      NOT NULL DEFAULT 0,
    ADD COLUMN origin             varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN destination        varchar(39)  NOT NULL DEFAULT '',
    ADD COLUMN order_day          integer      NOT NULL DEFAULT 0;   -- yyyymmdd

-- The ledger kind of a row whose writer named none.
CREATE FUNCTION corv_call_money_ledger_kind(p_kind integer, p_amount integer)
RETURNS smallint LANGUAGE sql IMMUTABLE AS $$
    SELECT (CASE p_kind
                WHEN 1 THEN 5          -- sent to another company
                WHEN 2 THEN 5          -- received from another company
                WHEN 3 THEN 2          -- charged by the centre
                WHEN 4 THEN 9          -- refunded
                ELSE CASE WHEN p_amount > 0 THEN 1 ELSE 4 END   -- a charge; a fee
            END)::smallint
$$;

-- The branch kind of a row whose writer named none.
CREATE FUNCTION corv_call_money_branch_kind(p_kind integer, p_ledger_kind integer)
RETURNS smallint LANGUAGE sql IMMUTABLE AS $$
    SELECT (CASE
                WHEN p_kind = 3 THEN 3
                WHEN p_ledger_kind = 4 THEN 4
                WHEN p_ledger_kind = 13 THEN 2
                WHEN p_ledger_kind = 5 THEN 5
                ELSE 0
            END)::smallint
$$;

-- Which of the ledgers' eight filters (0 현금, 1 송금, 2 문자, 3 신용, 4 오더,
-- 5 콜비 이전, 6 일비, 7 기타) a ledger kind belongs to.
CREATE FUNCTION corv_ledger_filter_of(p_kind integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
               WHEN p_kind IN (0, 11) THEN 0
               WHEN p_kind IN (1, 2, 9) THEN 1
               WHEN p_kind = 13 THEN 2
               WHEN p_kind IN (3, 12) THEN 3
               WHEN p_kind = 4 THEN 4
               WHEN p_kind = 5 THEN 5
               WHEN p_kind = 6 THEN 6
               ELSE 7
           END
$$;

-- Fills a new row: its kinds, the order's data and the balance after it.
-- The company's balance is held (the lock every writer of call money
-- takes) until the transaction ends, so that two rows never read the same
-- balance before them.
CREATE FUNCTION tbCallMoney_fill() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    o record;
BEGIN
    PERFORM pg_advisory_xact_lock(8123, NEW.company_id);
    NEW.ledger_kind := COALESCE(NEW.ledger_kind, corv_call_money_ledger_kind(NEW.kind, NEW.amount));
    NEW.branch_kind := COALESCE(NEW.branch_kind, corv_call_money_branch_kind(NEW.kind, NEW.ledger_kind));
    IF NEW.order_id <> 0 AND NEW.order_company = 0 THEN
        SELECT x.company_id, x.rider_company_id, x.rider_id, x.start_name, x.dest_name, x.dt_register
          INTO o
          FROM (SELECT t.company_id, t.rider_company_id, t.rider_id, t.start_name, t.dest_name, t.dt_register
                  FROM tbOrder t WHERE t.order_id = NEW.order_id
                UNION ALL
                SELECT a.company_id, a.rider_company_id, a.rider_id, a.start_name, a.dest_name, a.dt_register
                  FROM tbOrderOld a WHERE a.order_id = NEW.order_id
                 LIMIT 1) x;
        IF FOUND THEN
            NEW.order_company := o.company_id;
            IF NEW.rider_id = 0 THEN
                NEW.rider_id := o.rider_id;
                NEW.receive_company := o.rider_company_id;
            END IF;
            NEW.origin := o.start_name;
            NEW.destination := o.dest_name;
            NEW.order_day := to_char(o.dt_register, 'YYYYMMDD')::integer;
        END IF;
    END IF;
    IF NEW.rider_id <> 0 AND NEW.receive_company = 0 THEN
        NEW.receive_company := COALESCE((SELECT r.company_id FROM riders r WHERE r.rider_id = NEW.rider_id), 0);
    END IF;
    NEW.balance_after := COALESCE((SELECT m.balance_after FROM tbCallMoney m
                                    WHERE m.company_id = NEW.company_id
                                    ORDER BY m.entry_id DESC LIMIT 1), 0) + NEW.amount;
    RETURN NEW;
END $$;

CREATE TRIGGER tbCallMoney_fill BEFORE INSERT ON tbCallMoney
    FOR EACH ROW EXECUTE FUNCTION tbCallMoney_fill();

-- Rows written before: their kinds and running balances.
UPDATE tbCallMoney m
   SET ledger_kind = corv_call_money_ledger_kind(m.kind, m.amount),
       branch_kind = corv_call_money_branch_kind(m.kind, corv_call_money_ledger_kind(m.kind, m.amount)),
       balance_after = s.running
  FROM (SELECT entry_id, sum(amount) OVER (PARTITION BY company_id ORDER BY entry_id) AS running
          FROM tbCallMoney) s
 WHERE s.entry_id = m.entry_id;

ALTER TABLE tbCallMoney ALTER COLUMN ledger_kind SET NOT NULL,
                        ALTER COLUMN branch_kind SET NOT NULL;

-- A company's movements by time (the ledgers) and its last row (the balance).
CREATE INDEX tbCallMoney_company_time ON tbCallMoney (company_id, created, entry_id);
CREATE INDEX tbCallMoney_company_entry ON tbCallMoney (company_id, entry_id);
