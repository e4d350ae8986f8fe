#pragma once
// A row of the per-rider settlement list: a rider's order counts and
// amounts, or the totals row that closes the list (rider id -1). A rider
// who has left is marked "(퇴)" and drawn on salmon.
#include "controls/CRecordStriped.h"

#include <QString>
#include <QtGlobal>

#include <array>

class CRecordRiderAccurate : public CRecordStriped {
public:
    // The three counts, then the fifteen amounts, in column order.
    static constexpr int kFigureCount = 18;
    using Figures = std::array<qint64, kFigureCount>;
    static constexpr int kTotalRiderID = -1;

    CRecordRiderAccurate() = default;
    CRecordRiderAccurate(int riderID, int riderNo, const QString& name, const QString& residentNo,
                         const Figures& figures, const QString& companyName, int left);

    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    bool IsTotal() const { return m_nRiderID == kTotalRiderID; }

    int m_nRiderID = 0;
    int m_bLeft = 0;
};
