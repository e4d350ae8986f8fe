#pragma once
// A fare type in the fare-type list: name and registration time.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordPriceType : public CReportRecord {
public:
    CRecordPriceType(int code, const QString& name, const QString& registered);
    int Code() const { return m_nCode; }
    const QString& Name() const { return m_strName; }

private:
    int m_nCode = 0;
    QString m_strName;
};
