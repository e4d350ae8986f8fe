#pragma once
// One day of orders handed to and received from partner companies, or
// (day 0) the total row.
#include "platform/CReportRecord.h"

#include <array>

class CRecordReportGroup : public CReportRecord {
public:
    CRecordReportGroup() = default;
    CRecordReportGroup(int day, const std::array<qint64, 8>& figures);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int GetDay() const { return m_nDay; }

private:
    int m_nDay = 0; // yyyymmdd
};
