#pragma once
// A row of the call-centre search: name, representative, phone and fax;
// keeps the centre's id and name for the pick.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordFindCenter : public CReportRecord {
public:
    CRecordFindCenter(int centerID, const QString& name, const QString& representative, const QString& tel,
                      const QString& fax);
    int CenterID() const { return m_nCenterID; }
    const QString& Name() const { return m_strName; }

private:
    int m_nCenterID;
    QString m_strName;
};
