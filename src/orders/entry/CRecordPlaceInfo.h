#pragma once
// A row of the department list: one department of a business client with
// its spending limit.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordPlaceInfo : public CReportRecord {
public:
    enum Item : int { kIndex = 0, kName };

    CRecordPlaceInfo();
    CRecordPlaceInfo(int deptId, const QString& name, int limitAmount, int refDay, int limitMode, int extra);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nDeptID = 0;
    QString m_strName;
    int m_nLimitAmount = 0;
    int m_nRefDay = 0;
    int m_nLimitMode = 0;
    int m_nExtra = 0;
};
