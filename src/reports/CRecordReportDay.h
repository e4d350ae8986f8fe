#pragma once
// One day's settlement of one company, or (date not valid) the total row.
// Weekends are coloured; the first row of a collection is always grey.
#include "platform/CReportRecord.h"

#include <QDateTime>

#include <array>

class CRecordReportDay : public CReportRecord {
public:
    CRecordReportDay() = default;
    CRecordReportDay(const QDateTime& day, const std::array<qint64, 28>& figures);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    const QDateTime& GetDay() const { return m_dtDay; }

private:
    QDateTime m_dtDay;
};
