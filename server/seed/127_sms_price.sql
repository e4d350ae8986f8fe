-- Demo: the common SMS price and a lower one for the head office.
INSERT INTO tbSmsPrice (company_id, price) VALUES (0, 20), (1000, 18.5);
