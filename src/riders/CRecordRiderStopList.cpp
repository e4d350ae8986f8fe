/*
 * Turns one block into a row of four cells, added in column order; the block id is kept as a field
 * only, because no cell shows it.
 */
#include "riders/CRecordRiderStopList.h"

#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemRider.h"
#include "platform/CReportRecordItemText.h"

CRecordRiderStopList::CRecordRiderStopList(const QDateTime& blocked, int blockID, int company, int riderKey,
                                           const QString& reason)
    : m_nBlockID(blockID)
{
    // The pattern uses strftime codes, not Qt's own date format letters.
    AddItem(new CMessageRecordItemDate(blocked, QStringLiteral("%Y/%m/%d %H:%M")));
    AddItem(new CMessageRecordItemCompany(company, 0));
    AddItem(new CMessageRecordItemRider(riderKey, 0, QString(), QString(), QString(), 0));
    AddItem(new CReportRecordItemText(reason));
}
