#pragma once
// A row of the company page: code, name, representative, numbers, kind,
// call money and memo. The company record is opened with its code.
#include "platform/CReportRecord.h"
#include "services/COfficeService.h"

class CRecordCompanyInfo : public CReportRecord {
public:
    explicit CRecordCompanyInfo(const COfficeService::tagCompanyListRow& row);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nCompanyCode = 0;
};
