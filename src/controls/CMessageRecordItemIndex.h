#pragma once
// Row-number cell: shows the row's position in the grid's current order.
#include "platform/CReportRecordItem.h"

class CMessageRecordItemIndex : public CReportRecordItem {
public:
    CMessageRecordItemIndex();
    const char* GetClassName() const override { return "CMessageRecordItemIndex"; }
    void OnDrawCaption(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pMetrics) override;
};
