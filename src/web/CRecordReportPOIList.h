#pragma once
// A row of the address search grids: place name, phone and address cells,
// with the candidate's values for the pick.
#include "core/CPoiRow.h"
#include "platform/CReportRecord.h"

class CRecordReportPOIList : public CReportRecord {
public:
    explicit CRecordReportPOIList(const CPoiRow& row);
    const CPoiRow& Row() const { return m_row; }
    // Odd rows light grey; a cell that mentions "Undeliverable" in red.
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

private:
    CPoiRow m_row;
};
