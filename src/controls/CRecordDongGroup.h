#pragma once
// A district of the base-district tree: its name and, for a dong (a code
// above 10000), the tick (icon 1 unticked, 2 ticked); provinces and cities
// have an empty second cell.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordDongGroup : public CRecordStriped {
public:
    CRecordDongGroup() = default;
    CRecordDongGroup(int code, const QString& name, quint8 checked);

    quint8 m_bChecked = 0;
    int m_nCode = 0;
    QString m_strName;
};
