-- The rows of the two lists of shared orders: the first 60 columns of the
-- day's order row (order_row_full), with the start and destination
-- directions and the customer memo (columns 11, 17 and 18) cut to the 39
-- characters the lists read. The list of other centres' orders adds a 61st
-- column, the company of the client's cut-off test.
DO $$
DECLARE
    v_fields text;
    v_exprs text;
BEGIN
    SELECT string_agg(format('%I %s', a.attname, format_type(a.atttypid, a.atttypmod)), ', ' ORDER BY a.attnum),
           string_agg(CASE WHEN a.attnum IN (11, 17, 18) THEN format('left(r.%I, 39)', a.attname)
                           ELSE format('r.%I', a.attname) END, ', ' ORDER BY a.attnum)
      INTO v_fields, v_exprs
      FROM pg_attribute a
     WHERE a.attrelid = 'order_row_full'::regclass AND a.attnum BETWEEN 1 AND 60 AND NOT a.attisdropped;
    EXECUTE format('CREATE TYPE order_row_share AS (%s)', v_fields);
    EXECUTE format('CREATE TYPE order_row_share_ex AS (%s, r_cutoff_company_id integer)', v_fields);
    -- m is the order as already masked for the reader.
    EXECUTE format('CREATE FUNCTION corv_order_row_share(m tbOrder) RETURNS SETOF order_row_share '
                   'LANGUAGE sql STABLE AS %L',
                   'SELECT ' || v_exprs || ' FROM corv_order_row_full(m, localtimestamp(0)) r');
END $$;
