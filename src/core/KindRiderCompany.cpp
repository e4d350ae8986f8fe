/*
 * Tells whether a company belongs to a fixed set, either by its group, whatever its own code, or
 * by its code being listed.
 */
#include "core/KindRiderCompany.h"

#include "core/CPloverApp.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array kCompanies{419, 519, 560, 706};
constexpr int kGroup = 10000;
} // namespace

bool IsKindRiderCompany(int companyCode, int groupCode)
{
    return groupCode == kGroup || std::find(kCompanies.begin(), kCompanies.end(), companyCode) != kCompanies.end();
}

bool IsKindRiderCompany(const CPloverApp& app)
{
    return IsKindRiderCompany(app.m_nCompanyCode, app.m_company.m_nGroupCode);
}
