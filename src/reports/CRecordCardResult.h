#pragma once
// A card approval: time, customer, amount, result and approval number; the
// payment and order ids go with the row, not shown.
#include "platform/CReportRecord.h"
#include "services/COfficeService.h"

class CRecordCardResult : public CReportRecord {
public:
    explicit CRecordCardResult(const COfficeService::tagCardResultRow& row);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nPaymentID = 0;
    int m_nOrderID = 0;
};
