#pragma once
// One rider of the block dialog's pick list: company, name, number, phone.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordSemiRiderInfo : public CRecordStriped {
public:
    CRecordSemiRiderInfo(int riderKey, int company, const QString& name, int riderNo, const QString& phone);

    int m_nRiderKey = 0;
    int m_nRiderNo = 0;
    QString m_strName;
};
