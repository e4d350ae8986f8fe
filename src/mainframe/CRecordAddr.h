#pragma once
// A row of the contacts pane: name, phone (with dashes) and memo; keeps the
// entry's id and list key.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordAddr : public CRecordStriped {
public:
    CRecordAddr() = default;
    CRecordAddr(int id, int kind, const QString& name, const QString& phone, const QString& memo);
    int m_nID = 0;
    int m_nKind = 0;
};
