#pragma once
// A company's refund request with its result: time "%m/%d %H:%M", bank,
// account, holder, amount and result. It keeps what a re-request to the
// bank relay needs.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordSendMoneyResult : public CReportRecord {
public:
    CRecordSendMoneyResult(const QDateTime& requested, const QString& requestNo, const QString& unused,
                           const QString& amount, const QString& bank, const QString& account, const QString& holder,
                           const QString& result, const QString& resultCode);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    QString m_strRequestNo;
    QString m_strUnused;
    QString m_strAmount;
    QString m_strAccount;
    QString m_strHolder;
    QString m_strResultCode;
    QDateTime m_dtRequest;
};
