#pragma once
// Which logged-in companies keep kind and unkind rider lists: companies 419,
// 519, 560 and 706, and every company of group 10000.
class CPloverApp;

bool IsKindRiderCompany(int companyCode, int groupCode);
// The logged-in company (m_nCompanyCode, and the group code of m_company).
bool IsKindRiderCompany(const CPloverApp& app);
