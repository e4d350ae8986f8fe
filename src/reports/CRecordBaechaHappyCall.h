#pragma once
// A happy-call text: its kind as an icon (0 dispatch, 1 completion, any
// other kind not in use) and the text.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordBaechaHappyCall : public CReportRecord {
public:
    CRecordBaechaHappyCall(int id, int kind, const QString& text);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nID = 0;
    QString m_strText;
};
