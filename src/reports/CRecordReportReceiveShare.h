#pragma once
// Another office's shared order an office's rider carried, with the
// company that shared it.
#include "platform/CReportRecord.h"
#include "services/COfficeService.h"

class CPloverDoc;

class CRecordReportReceiveShare : public CReportRecord {
public:
    CRecordReportReceiveShare(const COfficeService::tagReceiveShareRow& row, const CPloverDoc* doc);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;
};
