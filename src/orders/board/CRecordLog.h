#pragma once
// One row of an order's change log: time, state after the change, rider,
// operator and description. The rider cell reads the document's rider map;
// RefreshState sets it again once the riders the log names were loaded.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CMessageRecordItemRider;
class CPloverDoc;

class CRecordLog : public CReportRecord {
public:
    enum Item : int { kTime = 0, kState, kRider, kOperator, kDescription };

    CRecordLog(const QDateTime& time, int state, int riderId, const QString& op, const QString& description);

    void RefreshState();
    // Odd rows grey; a cell that mentions "Undeliverable" in red.
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // The rider as a plain text: "name(number)" when the rider map holds
    // it, the id otherwise, nothing for no rider.
    static QString RiderText(int riderId, const CPloverDoc* doc);

    int m_nState = 0;
    int m_nRiderID = 0;

private:
    CMessageRecordItemRider* m_pRiderItem = nullptr;
};
