#pragma once
// One movement of a rider's deposit, or (rider id 0) the total row with
// the balance before the period as its description.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordBankRider : public CReportRecord {
public:
    CRecordBankRider(int riderID, int riderNo, const QString& name, const QDateTime& when, int kind,
                     const QString& description, qint64 deposit, qint64 withdrawal, int balance,
                     const QString& operatorName, const QString& orderCompany, const QString& origin,
                     const QString& dest, int orderDay);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int GetRiderID() const { return m_nRiderID; }
    int GetKind() const { return m_nKind; }
    // "이전 잔액 : 12,000 " of the first movement's balance before it.
    static QString PreviousBalanceText(qint64 balanceBefore);

private:
    int m_nRiderID = 0;
    int m_nKind = 0;
};
