/*
 * Builds one row of the day's figures: the company as item 0, then count i as item i + 1.
 */
#include "admin/CRecordTodayReport.h"

#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemCompany.h"

CRecordTodayReport::CRecordTodayReport(int companyKey, const std::array<qint64, kCounts>& counts)
    : m_nCompany(companyKey), m_counts(counts)
{
    AddItem(new CMessageRecordItemCompany(companyKey, 0));
    for (qint64 n : counts)
        AddItem(new CMessageRecordItemCNumber64(n));
}
