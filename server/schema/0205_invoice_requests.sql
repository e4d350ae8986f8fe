-- Requests to send an order's tax invoice, one row per request.
CREATE TABLE IF NOT EXISTS invoice_requests (
    request_id   serial PRIMARY KEY,
    order_id     integer NOT NULL,
    invoice_kind integer NOT NULL,
    operator_id  integer NOT NULL,
    requested_at timestamp(3) NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX IF NOT EXISTS invoice_requests_order ON invoice_requests (order_id);
