#pragma once
// A rider's line of the per-rider settlement, or the total line (rider key
// 0, whatever name it carries): name or "합 계", the rider number or "%d명",
// the order count, the total amount and the fee.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordReportRider : public CRecordStriped {
public:
    CRecordReportRider() = default;
    // The total line passes key 0, the number of riders as `number` and the sums.
    CRecordReportRider(int riderKey, const QString& name, int number, int count, int total, int fee);

    bool IsTotal() const { return m_nRider == 0; }

    int m_nRider = 0;
};
