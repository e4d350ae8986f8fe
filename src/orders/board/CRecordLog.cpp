/*
 * Builds the five cells of a log row in the order of the Item enum and keeps the rider cell at
 * hand. RefreshState passes the same rider id to that cell again and leaves the others alone.
 * RiderText makes its text without a row, from the document it is given.
 */
#include "orders/board/CRecordLog.h"

#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemState.h"
#include "core/CObjRider.h"
#include "document/CPloverDoc.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

CRecordLog::CRecordLog(const QDateTime& time, int state, int riderId, const QString& op,
                       const QString& description)
    : m_nState(state), m_nRiderID(riderId)
{
    AddItem(new CMessageRecordItemDate(time, QStringLiteral("%Y-%m-%d %H:%M:%S")));
    AddItem(new CMessageRecordItemState(state, time, 0, 0));
    m_pRiderItem = new CMessageRecordItemRider(riderId, 0, QString(), QString(), QString(), 0);
    AddItem(m_pRiderItem);
    AddItem(new CReportRecordItemText(op));
    AddItem(new CReportRecordItemText(description));
}

void CRecordLog::RefreshState()
{
    m_pRiderItem->SetRider(m_nRiderID, 0, QString(), QString(), QString(), 0);
}

void CRecordLog::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    if (!pDrawArgs || !pItemMetrics)
        return;
    if (pDrawArgs->nRowIndex % 2 == 1)
        pItemMetrics->clrBackground = QColor(245, 245, 245);
    // Tests the text of the cell being drawn, so the grid must have filled strText before this
    // call. The match is case-sensitive.
    if (pItemMetrics->strText.contains(QStringLiteral("Undeliverable")))
        pItemMetrics->clrForeground = QColor(255, 0, 0);
}

QString CRecordLog::RiderText(int riderId, const CPloverDoc* doc)
{
    if (riderId <= 0)
        return QString();
    if (doc) {
        // An entry with a null rider counts as missing: id 12 then gives "12".
        auto it = doc->m_mapRider.find(riderId);
        if (it != doc->m_mapRider.end() && it->second)
            return QStringLiteral("%1(%2)").arg(it->second->m_strName).arg(it->second->m_nRiderNo);
    }
    return QString::number(riderId);
}
