#pragma once
// Which cell is being drawn: the row's position in the grid's current row
// list (0-based), the column and the item.
class CReportRecord;
class CReportRecordItem;
class CReportColumn;
class CReportModel;

class CReportDrawArgs {
public:
    CReportModel* pControl = nullptr;
    CReportRecord* pRecord = nullptr;
    CReportColumn* pColumn = nullptr;
    CReportRecordItem* pItem = nullptr;
    int nRowIndex = -1;
};
