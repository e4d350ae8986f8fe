#pragma once
// The base of the small grid rows: the cells of every second row (odd 0-based
// index) on RGB(245, 245, 245), and a cell whose text mentions
// "Undeliverable" in red. Rows with colours of their own override
// GetItemMetrics and call this one first.
#include "platform/CReportRecord.h"

class CRecordStriped : public CReportRecord {
public:
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;
};
