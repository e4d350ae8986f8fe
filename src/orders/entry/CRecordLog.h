#pragma once
// A row of the order window's 변동사항 grid: one entry of the order's change
// log. The rider cell names the rider from the document's rider map;
// RefreshState writes it again once more riders were loaded.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CPloverDoc;

class CRecordLog : public CReportRecord {
public:
    enum Item : int { kTime = 0, kState, kRider, kOperator, kDescription };

    CRecordLog(const QDateTime& time, int state, int riderId, const QString& op, const QString& description,
               const CPloverDoc* doc);

    void RefreshState(const CPloverDoc* doc);
    // The rider as the cell shows it: "name(number)" when the rider map holds
    // it, the id otherwise, nothing for no rider.
    static QString RiderText(int riderId, const CPloverDoc* doc);

    int m_nState = 0;
    int m_nRiderID = 0;
};
