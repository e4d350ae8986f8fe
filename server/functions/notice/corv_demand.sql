-- Helpers of the requests to the software operator (ca_Demand.sql).

-- Whether the session's company answers the requests.
CREATE OR REPLACE FUNCTION corv_demand_answerer(r session_backends) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM demand_answerers a WHERE a.company_id = r.company_id)
$$;

-- "%Y-%m-%d %H:%M:%S" as the list sends its period.
CREATE OR REPLACE FUNCTION corv_demand_time(p_text text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_text IS NULL OR p_text !~ '^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$' THEN
        RAISE EXCEPTION '조회 기간이 올바르지 않습니다.' USING ERRCODE = '22007';
    END IF;
    RETURN p_text::timestamp;
END $$;
