-- Requests to the software operator. Every operator adds requests; the
-- operators of the companies in demand_answerers answer and delete them and
-- see every company's, the others their own company's.

-- The requests and answers written in [from, to): an answer has flag 1 and
-- its request's id as parent, and shows "MORV" as writer.
CREATE OR REPLACE FUNCTION ca_DemandGet(p_user integer, p_from text, p_to text)
RETURNS TABLE (demand_id integer, title text, body text, writer text, company_id integer, status text,
               answer smallint, parent_id integer, written timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_from timestamp;
    v_to timestamp;
    v_all boolean;
BEGIN
    PERFORM corv_check_operator(p_user);
    v_from := corv_demand_time(p_from);
    v_to := corv_demand_time(p_to);
    v_all := corv_demand_answerer(r);
    RETURN QUERY
    SELECT d.demand_id, d.title::text, d.body::text,
           CASE WHEN d.parent_id = 0 THEN d.writer::text ELSE 'MORV' END,
           d.company_id, d.status::text, (d.parent_id <> 0)::integer::smallint, d.parent_id,
           d.written::timestamp
      FROM tbDemand d
      LEFT JOIN tbDemand q ON q.demand_id = d.parent_id AND d.parent_id <> 0
     WHERE d.written >= v_from AND d.written < v_to
       AND (v_all OR COALESCE(q.company_id, d.company_id) = r.company_id)
     ORDER BY d.written DESC, d.demand_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DemandGet(integer, text, text) TO corvantis;

-- Stores a request of the session's operator: one row with its id. An empty
-- or too long title or text refuses the call.
CREATE OR REPLACE FUNCTION ca_DemandAdd(p_user integer, p_title text, p_body text)
RETURNS TABLE (demand_id integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_title text := btrim(COALESCE(p_title, ''));
    v_body text := btrim(COALESCE(p_body, ''));
BEGIN
    PERFORM corv_check_operator(p_user);
    IF v_title = '' OR v_body = '' THEN
        RAISE EXCEPTION '제목과 요청 내용을 입력해 주십시오.' USING ERRCODE = '22023';
    END IF;
    IF length(v_title) > 49 OR length(v_body) > 249 THEN
        RAISE EXCEPTION '제목은 49자, 요청 내용은 249자까지 입력할 수 있습니다.' USING ERRCODE = '22001';
    END IF;
    RETURN QUERY
    INSERT INTO tbDemand AS d (user_id, company_id, title, body, writer)
    SELECT r.user_id, r.company_id, v_title, v_body, left(COALESCE(o.name, ''), 24)
      FROM operators o WHERE o.user_id = r.user_id
    RETURNING d.demand_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DemandAdd(integer, text, text) TO corvantis;

-- Answers a request: the answer's id, and the request takes the status
-- text. 0 when the session's company does not answer requests or the
-- request is not there (or is an answer); -1 for an empty or too long text.
CREATE OR REPLACE FUNCTION ca_DemandReply(p_user integer, p_request integer, p_answer text, p_status text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_answer text := btrim(COALESCE(p_answer, ''));
    v_status text := btrim(COALESCE(p_status, ''));
    v_title text;
    v_id integer;
BEGIN
    PERFORM corv_check_operator(p_user);
    IF NOT corv_demand_answerer(r) THEN
        RETURN 0;
    END IF;
    IF v_answer = '' OR length(v_answer) > 249 OR length(v_status) > 49 THEN
        RETURN -1;
    END IF;
    SELECT q.title INTO v_title FROM tbDemand q WHERE q.demand_id = p_request AND q.parent_id = 0 FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    INSERT INTO tbDemand AS d (parent_id, user_id, company_id, title, body, writer, status)
    VALUES (p_request, r.user_id, r.company_id, v_title, v_answer, 'MORV', v_status)
    RETURNING d.demand_id INTO v_id;
    UPDATE tbDemand q SET status = v_status WHERE q.demand_id = p_request;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DemandReply(integer, integer, text, text) TO corvantis;

-- Deletes a request (with its answers) or an answer: 1, or 0 when the
-- session's company does not delete requests or the entry is gone.
CREATE OR REPLACE FUNCTION ca_DemandDel(p_user integer, p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    PERFORM corv_check_operator(p_user);
    IF NOT corv_demand_answerer(r) THEN
        RETURN 0;
    END IF;
    DELETE FROM tbDemand d WHERE d.demand_id = p_id OR (d.parent_id = p_id AND p_id <> 0);
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DemandDel(integer, integer) TO corvantis;
