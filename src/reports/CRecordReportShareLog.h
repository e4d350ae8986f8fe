#pragma once
// A change of a shared order: who changed what, and when.
#include "platform/CReportRecord.h"
#include "services/COfficeService.h"

class CRecordReportShareLog : public CReportRecord {
public:
    explicit CRecordReportShareLog(const COfficeService::tagShareLogRow& row);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;
};
