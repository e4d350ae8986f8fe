-- One company's record, 55 columns in the caller's order: identity, phones,
-- bank, fee, operating settings, tax-invoice issuer, centres, map keys,
-- withdrawal limits. Only a company of the session's head office is read;
-- another office's is refused. The second argument is not used.
CREATE OR REPLACE FUNCTION ca_CompanyInfo6(p_company integer, p_unused integer)
RETURNS TABLE (
    company_id integer, name text, representative text, tel text, mobile text, fax text, cancel_tel text,
    biz_description text, bank_name text, account_no text, key_phone text, company_fee integer,
    wait_intake_first integer, web_block_mode integer, distance1_km integer, default_car integer,
    own_distance_limit integer, biz_reg_no text, web_block_start text, web_block_end text,
    happy_call_sms integer, share_mode smallint, tax_name text, tax_representative text, tax_mobile text,
    tax_address text, tax_biz_type text, tax_biz_item text, tax_email text, center1_code integer,
    parent_code integer, share_group_id integer, auto_share integer, share_own_to_group integer,
    share_group_to_coa integer, share_coa_to_all integer, release_time1 integer, auto_release integer,
    distance2_km integer, distance3_km integer, release_time2 integer, release_time3 integer,
    map_key1 text, map_key2 text, bank_code integer, account_holder text, grade2_delay_s integer,
    grade3_delay_s integer, program_share_bits integer, share_all_to_program integer, memo text,
    company_withdraw_floor integer, rider_withdraw_floor integer, rider_daily_withdraw integer,
    center2_code integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.company_id, c.name::text, c.representative::text, c.tel::text, c.mobile::text, c.fax::text,
           c.cancel_tel::text, c.biz_description::text, c.bank_name::text, c.account_no::text,
           c.key_phone::text, c.company_fee, c.wait_intake_first, c.web_block_mode, c.distance1_km,
           c.default_car, c.own_distance_limit, c.biz_reg_no::text, c.web_block_start::text,
           c.web_block_end::text, c.happy_call_sms, c.share_mode, c.tax_name::text,
           c.tax_representative::text, c.tax_mobile::text, c.tax_address::text, c.tax_biz_type::text,
           c.tax_biz_item::text, c.tax_email::text, c.center1_code, c.parent_code::integer,
           c.share_group_id, c.auto_share, c.share_own_to_group, c.share_group_to_coa, c.share_coa_to_all,
           c.release_time1, c.auto_release, c.distance2_km, c.distance3_km, c.release_time2,
           c.release_time3, c.map_key1::text, c.map_key2::text, c.bank_code, c.account_holder::text,
           c.grade2_delay_s, c.grade3_delay_s, c.program_share_bits, c.share_all_to_program,
           c.memo::text, c.company_withdraw_floor, c.rider_withdraw_floor, c.rider_daily_withdraw,
           c.center2_code
      FROM companies c
     WHERE c.company_id = p_company AND c.parent_code = corv_session_parent() AND NOT c.deleted
$$;
GRANT EXECUTE ON FUNCTION ca_CompanyInfo6(integer, integer) TO corvantis;
