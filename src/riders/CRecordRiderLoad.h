#pragma once
// One rider of the per-rider order report's rider list.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordRiderLoad : public CReportRecord {
public:
    CRecordRiderLoad() = default;
    CRecordRiderLoad(int riderID, int companyCode, const QString& name, int riderNo, const QString& pda);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nRiderID = 0;
};
