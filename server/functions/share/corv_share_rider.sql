-- Who an order of the logged-in head office may name (ca_SOrderNew209,
-- corv_order_edit, the dispatches): its own customers, and riders of its own
-- head office or of another one whose company the order's share reaches.

-- Whether a customer is one of a company of the session's head office.
CREATE OR REPLACE FUNCTION corv_own_customer(p_customer integer) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM customers cu JOIN companies c ON c.company_id = cu.company_id
                    WHERE cu.customer_id = p_customer AND c.parent_code = (corv_session()).parent_code);
END $$;

-- Whether a rider of company p_rider_company may carry an order of company
-- p_company shared as p_share_kind (handed to p_pass_company).
CREATE OR REPLACE FUNCTION corv_rider_may_carry(p_company integer, p_share_kind integer, p_pass_company integer,
                                                p_rider_company integer)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
    o tbOrder;
BEGIN
    IF EXISTS (SELECT 1 FROM companies a JOIN companies b ON b.parent_code = a.parent_code
                WHERE a.company_id = p_company AND b.company_id = p_rider_company) THEN
        RETURN true;
    END IF;
    o.company_id := p_company;
    o.share_kind := COALESCE(p_share_kind, 0);
    o.pass_company_id := COALESCE(p_pass_company, 0);
    RETURN COALESCE(corv_share_reaches(o, p_rider_company, corv_order_own_companies(p_rider_company)), false);
END $$;
