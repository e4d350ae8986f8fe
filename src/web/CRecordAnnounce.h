#pragma once
// One announcement page of a company group: its id, show flag and address.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordAnnounce : public CReportRecord {
public:
    CRecordAnnounce() = default;
    CRecordAnnounce(int announceID, int show, const QString& url);
    ~CRecordAnnounce() override = default;
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nAnnounceID = 0;
    int m_bShow = 0;
    QString m_strURL;
};
