#pragma once
// A row of the instant-withdrawal and deposit lists: company, rider,
// rider number, amount, result or memo and time; or their total row.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordSendMoneyList : public CReportRecord {
public:
    CRecordSendMoneyList(int id, const QString& company, const QString& rider, const QString& riderNo, int amount,
                         const QString& text, const QDateTime& when);
    // The total row of a sum.
    explicit CRecordSendMoneyList(int sum);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nID = 0;
    // The request's company and whether it is a refund request still
    // pending; 0 for a deposit, a rider's withdrawal and the total row.
    int m_nCompanyID = 0;
    bool m_bPending = false;
};
