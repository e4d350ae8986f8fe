/*
 * Builds a customer's row of hour-band counts.
 */
#include "customers/CRecordReportCustomerTime.h"

CRecordReportCustomerTime::CRecordReportCustomerTime(const QString& name, const QString& tel, int companyId, int kind,
                                                     int group, const std::vector<qint64>& counts)
{
    std::vector<qint64> bands = counts;
    // Short input is padded with zeros and longer input cut to 11 bands.
    bands.resize(kBands, 0);
    AddCells(companyId, name, tel, kind, group, bands);
}
