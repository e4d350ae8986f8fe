/*
 * Builds a customer's row of weekday counts.
 */
#include "customers/CRecordReportCustomerWeek.h"

CRecordReportCustomerWeek::CRecordReportCustomerWeek(int companyId, const QString& name, const QString& tel, int kind,
                                                     int group, const std::vector<qint64>& counts)
{
    std::vector<qint64> days = counts;
    // Short input is padded with zeros and longer input cut to 7 days.
    days.resize(kDays, 0);
    AddCells(companyId, name, tel, kind, group, days);
}
