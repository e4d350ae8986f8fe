#pragma once
// A row of the request list: a request (parent 0) or an answer under it.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CRecordDemandList : public CReportRecord {
public:
    enum { ItemTitle = 0, ItemDate, ItemRequest, ItemWriter, ItemCompany, ItemStatus };

    // An answer shows the writer "MORV" and no company.
    CRecordDemandList(int id, int parentID, const QString& title, const QDateTime& written, const QString& text,
                      const QString& writer, int companyCode, const QString& status);
    ~CRecordDemandList() override;

    int m_nID = 0;
    int m_nParentID = 0;
    bool IsAnswer() const { return m_nParentID != 0; }
    QString Text(int item) const;

    // Answers on white, requests on RGB(237, 247, 254).
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;
};
