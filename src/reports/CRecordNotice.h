#pragma once
// One notice of the notice board: id, audience, in use, writer, date, title,
// the company it belongs to, and the body as the preview text.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordNotice : public CReportRecord {
public:
    CRecordNotice(int noticeID, int audience, int use, const QString& writer, const QDateTime& written,
                  const QString& title, const QString& body, int company);
    void Update(int noticeID, int audience, int use, const QString& writer, const QDateTime& written,
                const QString& title, const QString& body);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nNoticeID = 0;
    // The item of the company cell, after the six cells above.
    static constexpr int kItemCompany = 6;
};

// One main notice (an announcement page of the company's group).
class CRecordAnnounceNotice : public CReportRecord {
public:
    CRecordAnnounceNotice(int announceID, const QString& text, const QDateTime& date);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nAnnounceID = 0;
};
