#pragma once
// A row of the department search: the department's name; keeps its id.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordFindPlaceName : public CReportRecord {
public:
    CRecordFindPlaceName(int deptID, const QString& name);
    int DeptID() const { return m_nDeptID; }
    const QString& Name() const { return m_strName; }

private:
    int m_nDeptID;
    QString m_strName;
};
