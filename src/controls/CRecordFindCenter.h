#pragma once
// A row of the call-centre search: name, representative, phone and fax;
// keeps the centre's id and name for the pick.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordFindCenter : public CRecordStriped {
public:
    CRecordFindCenter() = default;
    CRecordFindCenter(int centerID, const QString& name, const QString& representative, const QString& tel,
                      const QString& fax);
    int CenterID() const { return m_nCenterID; }
    const QString& Name() const { return m_strName; }

private:
    int m_nCenterID = 0;
    QString m_strName;
};
