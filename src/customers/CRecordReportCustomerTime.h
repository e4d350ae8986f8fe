#pragma once
// A customer of the hour-band counts page: its orders received before 09,
// in each hour from 09 to 17, and from 18 on.
#include "customers/CRecordCustomerBandCounts.h"

class CRecordReportCustomerTime : public CRecordCustomerBandCounts {
public:
    static constexpr int kBands = 11;
    CRecordReportCustomerTime() = default;
    CRecordReportCustomerTime(const QString& name, const QString& tel, int companyId, int kind, int group,
                              const std::vector<qint64>& counts);
};
