#pragma once
// A message of the SMS send log: id, send time, callback and recipient
// numbers, result and text.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordSmsSendList : public CReportRecord {
public:
    CRecordSmsSendList(int smsID, const QDateTime& sent, const QString& callback, const QString& phone,
                       const QString& result, const QString& message);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nSmsID = 0;
};
