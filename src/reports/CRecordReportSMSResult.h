#pragma once
// A message of the SMS outbox: seven text cells, so every column sorts as
// text.
#include "platform/CReportRecord.h"
#include "services/COfficeService.h"

class CRecordReportSMSResult : public CReportRecord {
public:
    explicit CRecordReportSMSResult(const COfficeService::tagSmsResultRow& row);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // "%Y-%m-%d %H:%M:%S"; empty for a time not reported (the zero date,
    // read as the earliest one kept).
    static QString TimeText(const QDateTime& t);
};
