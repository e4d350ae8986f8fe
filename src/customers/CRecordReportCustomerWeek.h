#pragma once
// A customer of the weekday counts page: its orders from Sunday to Saturday.
#include "customers/CRecordCustomerBandCounts.h"

class CRecordReportCustomerWeek : public CRecordCustomerBandCounts {
public:
    static constexpr int kDays = 7;
    CRecordReportCustomerWeek() = default;
    CRecordReportCustomerWeek(int companyId, const QString& name, const QString& tel, int kind, int group,
                              const std::vector<qint64>& counts);
};
