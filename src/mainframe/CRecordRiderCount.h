#pragma once
// A row of the rider order-count pane: business day ("%Y/%m/%d"), count,
// amount, fee; a row made with no date is the totals row "합  계", which
// holds the time it was made, so that it sorts and groups as now (on top
// when the newest days come first).
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordRiderCount : public CRecordStriped {
public:
    CRecordRiderCount() = default;
    CRecordRiderCount(const QDateTime& date, int count, int amount, int fee);
    // The pane's form: the rider key is kept; the text and the value are not shown.
    CRecordRiderCount(const QDateTime& date, int riderKey, const QString& text, int value, int count, int amount,
                      int fee);
    bool IsTotal() const { return m_bTotal; }
    int m_nRiderKey = 0;
    int m_nCount = 0;
    int m_nAmount = 0;
    int m_nFee = 0;

private:
    bool m_bTotal = false;
};
