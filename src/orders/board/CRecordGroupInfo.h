#pragma once
// A company row of the hand-over tree: the share code as a plain number, the
// name with the level's icon (0, 1, 2), the phone; keeps the company's id,
// share code, name and phone.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordGroupInfo : public CRecordStriped {
public:
    CRecordGroupInfo() = default;
    CRecordGroupInfo(int companyID, int level, const QString& name, const QString& phone, int shareCode);

    int m_nID = 0;
    int m_nShareCode = 0;
    QString m_strName;
    QString m_strPhone;
};
