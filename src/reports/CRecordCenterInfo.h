#pragma once
// A row of the centre page: a company with its key-phone line, fees per
// call, running cost and memo, as the centre form shows and saves them.
#include "platform/CReportRecord.h"
#include "services/COfficeService.h"

class CRecordCenterInfo : public CReportRecord {
public:
    explicit CRecordCenterInfo(const COfficeService::tagCenterInfo& info);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // The saved key-phone line, fees and running cost into the row.
    void Update(const COfficeService::tagCenterInfo& info);

    COfficeService::tagCenterInfo m_info;
};
