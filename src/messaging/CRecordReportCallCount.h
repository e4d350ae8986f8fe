#pragma once
// A row of the call counts: the called line and its number of calls.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordReportCallCount : public CReportRecord {
public:
    CRecordReportCallCount(const QString& line, int count);
    ~CRecordReportCallCount() override = default;
    // Every second row on RGB(245, 245, 245).
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;
};
