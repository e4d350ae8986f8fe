/*
 * Builds one row of the request list, a request or an answer, from plain values. The items are
 * added in the order of the Item enum, so Text() can address them by index; both branches add two
 * items to keep the status at index 5. IsAnswer() decides the branch and the row's background.
 */
#include "admin/CRecordDemandList.h"

#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

CRecordDemandList::CRecordDemandList(int id, int parentID, const QString& title, const QDateTime& written,
                                     const QString& text, const QString& writer, int companyCode,
                                     const QString& status)
    : m_nID(id), m_nParentID(parentID)
{
    AddItem(new CReportRecordItemText(title));
    AddItem(new CMessageRecordItemDate(written, QStringLiteral("%m월%d일 %H시%M분")));
    AddItem(new CReportRecordItemText(text));
    if (IsAnswer()) {
        AddItem(new CReportRecordItemText(QStringLiteral("MORV")));
        // An empty cell holds the company's place: without it the status would land at
        // ItemCompany, 4 instead of 5.
        AddItem(new CReportRecordItemText());
    } else {
        AddItem(new CReportRecordItemText(writer));
        AddItem(new CMessageRecordItemCompany(companyCode, 0));
    }
    AddItem(new CReportRecordItemText(status));
}

CRecordDemandList::~CRecordDemandList() = default;

QString CRecordDemandList::Text(int item) const
{
    // An index without a cell gives an empty string.
    const CReportRecordItem* cell = GetItem(item);
    return cell ? cell->GetCaption(nullptr) : QString();
}

void CRecordDemandList::GetItemMetrics(CReportDrawArgs*, CReportItemMetrics* pItemMetrics)
{
    if (pItemMetrics)
        pItemMetrics->clrBackground = IsAnswer() ? QColor(255, 255, 255) : QColor(237, 247, 254);
}
