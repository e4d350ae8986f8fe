#pragma once
// One order of a customer on the individual settlement page, or its totals
// row (no payment kind of its own: m_bTotal).
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordReportCustomerCost : public CRecordStriped {
public:
    CRecordReportCustomerCost() = default;
    CRecordReportCustomerCost(int rowNo, const QDateTime& when, const QString& start, const QString& dest,
                              int riderId, int carKind, int amount, int consignFee, const QString& remark,
                              int payKind);
    // The totals row; the sums are 64-bit.
    CRecordReportCustomerCost(qint64 cashCount, qint64 creditCount, qint64 count, qint64 cashSum, qint64 creditSum,
                              qint64 sum);
    // 0 오토바이, 1 다마스, 2 라보, 3 밴, 4 지하철; the subway kinds and 대리
    // as every vehicle cell names them; any other code 트럭.
    static QString CarName(int carKind);

    int m_nPayKind = 0;
    bool m_bTotal = false;
};
