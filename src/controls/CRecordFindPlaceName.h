#pragma once
// A row of the department search: the department's name; keeps its id.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordFindPlaceName : public CReportRecord {
public:
    CRecordFindPlaceName();
    CRecordFindPlaceName(int deptID, const QString& name);
    // Odd rows grey; a cell that mentions "Undeliverable" in red.
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;
    int DeptID() const { return m_nDeptID; }
    const QString& Name() const { return m_strName; }

private:
    int m_nDeptID;
    QString m_strName;
};
