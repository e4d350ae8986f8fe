-- Demo: every third rider has a virtual account for his deposits.
UPDATE riders
   SET virtual_account = format('%s-%s-%s', 560 + rider_id % 40, lpad((rider_id * 37 % 10000)::text, 4, '0'),
                                lpad(rider_id::text, 6, '0')),
       virtual_bank_code = (ARRAY[4, 20, 81, 88])[1 + rider_id % 4]
 WHERE rider_id % 3 = 0;
