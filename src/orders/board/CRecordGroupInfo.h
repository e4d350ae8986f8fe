#pragma once
// A company row of the hand-over tree: the share code, the name with the
// level's icon, the phone; keeps the company's id, name and phone.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordGroupInfo : public CReportRecord {
public:
    CRecordGroupInfo(int companyID, int level, const QString& name, const QString& phone, int shareCode);
    int CompanyID() const { return m_nCompanyID; }
    int Level() const { return m_nLevel; }
    const QString& Name() const { return m_strName; }
    const QString& Phone() const { return m_strPhone; }

private:
    int m_nCompanyID;
    int m_nLevel;
    QString m_strName;
    QString m_strPhone;
};
