#pragma once
// A fare type in the fare-type list: name and registration time (the list
// gives it as "%Y-%m-%d %H:%M"); keeps the type's id and name.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordPriceType : public CRecordStriped {
public:
    CRecordPriceType() = default;
    CRecordPriceType(int code, const QString& name, const QString& registered);
    int Code() const { return m_nCode; }
    const QString& Name() const { return m_strName; }

private:
    int m_nCode = 0;
    QString m_strName;
};
