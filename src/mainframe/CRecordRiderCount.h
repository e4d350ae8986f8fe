#pragma once
// A row of the rider order-count pane: business day, count, amount, fee; a
// row made with no date is the totals row "합  계", which sorts above the
// days when the grid lists the newest first.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordRiderCount : public CReportRecord {
public:
    CRecordRiderCount(const QDateTime& date, int riderKey, const QString& text, int value, int count, int amount,
                      int fee);
    bool IsTotal() const { return m_bTotal; }
    // Odd rows on a light grey; a cell that says "Undeliverable" in red.
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;
    int m_nRiderKey = 0;
    int m_nCount = 0;
    int m_nAmount = 0;
    int m_nFee = 0;

private:
    bool m_bTotal = false;
};
