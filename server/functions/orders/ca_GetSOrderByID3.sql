-- One order by id (no row when there is none, or when the session may not
-- see it: an order of another company that is not shared far enough to
-- reach the session's company, corv_order_visible). The call carries no
-- company, so the caller's company is the one its last order-list read kept
-- for the session (ca_SGetAllOrder11, ca_SGetAutoAllOrder2) in the server's
-- row of the session, else the operator's; until such a read every order
-- counts as another company's and goes out masked.
-- The intake kind is sent as a number, as in the other order rows.
DROP FUNCTION IF EXISTS ca_GetSOrderByID3(integer);
CREATE FUNCTION ca_GetSOrderByID3(p_order_id integer)
RETURNS SETOF order_row_single
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_own integer[] := corv_session_own_companies();
    v_company integer := corv_session_view_company();
    v_sees integer[] := corv_order_own_companies(corv_session_view_company());
BEGIN
    RETURN QUERY
    SELECT r.*
      FROM tbOrder o
     CROSS JOIN LATERAL corv_order_mask(o, o.company_id = ANY (v_own)) m
     CROSS JOIN LATERAL corv_order_row_single(m, localtimestamp(0)) r
     WHERE o.order_id = p_order_id AND corv_order_visible(o, v_company, v_sees);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSOrderByID3(integer) TO corvantis;
