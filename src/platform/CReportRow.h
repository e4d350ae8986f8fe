#pragma once
// One line of the grid's current row list, built by Populate: a record, a
// group heading or a record's preview line.
#include <QString>

#include <vector>

class CReportRecord;
class CReportColumn;

class CReportRow {
public:
    enum Kind { Record, Group, Preview };

    Kind kind = Record;
    CReportRecord* pRecord = nullptr;     // Record and Preview
    CReportColumn* pGroupColumn = nullptr; // Group
    QString strGroupCaption;              // Group
    CReportRow* pParent = nullptr;
    std::vector<CReportRow*> children;
    int nIndexInParent = 0;
    int nIndex = -1;        // position in the row list (all rows, depth first)
    bool bPinned = false;   // header or footer record: not sorted, filtered or counted

    bool IsGroupRow() const { return kind == Group; }
    bool IsPreviewRow() const { return kind == Preview; }
    CReportRecord* GetRecord() const { return kind == Group ? nullptr : pRecord; }
    int GetIndex() const { return nIndex; }
};
