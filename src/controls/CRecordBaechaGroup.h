#pragma once
// A dispatch group: its name; keeps the id and the name.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordBaechaGroup : public CRecordStriped {
public:
    CRecordBaechaGroup() = default;
    CRecordBaechaGroup(int id, const QString& name);

    int m_nID = 0;
    QString m_strName;
};
