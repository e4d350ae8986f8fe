#pragma once
// A row of the address search grids: place name, phone and address cells,
// with the candidate's values for the pick.
#include "core/CPoiRow.h"
#include "platform/CReportRecord.h"

class CRecordReportPOIList : public CReportRecord {
public:
    explicit CRecordReportPOIList(const CPoiRow& row);
    const CPoiRow& Row() const { return m_row; }

private:
    CPoiRow m_row;
};
