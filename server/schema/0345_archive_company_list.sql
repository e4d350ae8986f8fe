-- The past-order list of a company reads a month of its archived orders,
-- which lie one to a page among the other companies' orders. This index
-- carries the list's columns, so that the month is read from the index
-- alone. A btree entry must fit in a third of a page: orders whose places
-- and remark together pass 800 bytes stay out of it and are found through
-- the second, small index (the varchar(39) and (19) columns take at most
-- 1 400 bytes of an entry, the fixed ones about 100).
CREATE INDEX tbOrderOld_company_list ON tbOrderOld (company_id, dt_register)
    INCLUDE (order_id, dt_receive, state, state_detail, share_kind, rider_id, car_kind, pay_kind, consign_fare,
             customer_charge, basic_fare, add_fare, discount, total_fare, customer_name, customer_dept,
             customer_person, customer_phone, receiver, start_person, dest_person, start_dept, dest_dept,
             start_place, dest_place, remark)
    WHERE octet_length(start_place) + octet_length(dest_place) + octet_length(remark) <= 800;
CREATE INDEX tbOrderOld_company_long ON tbOrderOld (company_id, dt_register)
    WHERE octet_length(start_place) + octet_length(dest_place) + octet_length(remark) > 800;
