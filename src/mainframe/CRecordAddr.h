#pragma once
// A row of the contacts pane: name, phone (with dashes) and memo; holds the
// entry's id and kind.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordAddr : public CReportRecord {
public:
    CRecordAddr(int id, int kind, const QString& name, const QString& phone, const QString& memo);
    int m_nID = 0;
    int m_nKind = 1;
};
