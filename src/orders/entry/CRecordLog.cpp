/*
 * Builds the five text cells of a change-log row and later rewrites the state and rider cells in
 * place. RefreshState fetches those cells by their Item index and casts them to text items, so the
 * AddItem calls must keep the order of the enum and that item type.
 */
#include "orders/entry/CRecordLog.h"

#include "core/CObjRider.h"
#include "core/LabelTables.h"
#include "document/CPloverDoc.h"
#include "platform/CReportRecordItemText.h"

CRecordLog::CRecordLog(const QDateTime& time, int state, int riderId, const QString& op,
                       const QString& description, const CPloverDoc* doc)
    : m_nState(state), m_nRiderID(riderId)
{
    AddItem(new CReportRecordItemText(time.toString(QStringLiteral("MM-dd HH:mm:ss"))));
    AddItem(new CReportRecordItemText(OrderStateNames[state]));
    AddItem(new CReportRecordItemText(RiderText(riderId, doc)));
    AddItem(new CReportRecordItemText(op));
    AddItem(new CReportRecordItemText(description));
}

void CRecordLog::RefreshState(const CPloverDoc* doc)
{
    static_cast<CReportRecordItemText*>(GetItem(kState))->SetValue(OrderStateNames[m_nState]);
    static_cast<CReportRecordItemText*>(GetItem(kRider))->SetValue(RiderText(m_nRiderID, doc));
}

QString CRecordLog::RiderText(int riderId, const CPloverDoc* doc)
{
    if (riderId <= 0)
        return QString();
    // Without a document, or when the map lacks the rider or holds a null entry, the bare id is
    // shown until a later refresh finds him.
    if (doc) {
        auto it = doc->m_mapRider.find(riderId);
        if (it != doc->m_mapRider.end() && it->second)
            return QStringLiteral("%1(%2)").arg(it->second->m_strName).arg(it->second->m_nRiderNo);
    }
    return QString::number(riderId);
}
