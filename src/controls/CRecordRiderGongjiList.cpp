/*
 * Builds the seven cells of a sent notice and keeps its number and expiry as members, so they can
 * be used without parsing cell texts.
 */
#include "controls/CRecordRiderGongjiList.h"

#include "controls/CMessageRecordItemDate.h"
#include "controls/RowCaptions.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordRiderGongjiList::CRecordRiderGongjiList(int noticeID, int importance, int count, const QDateTime& sent,
                                               const QDateTime& expiry, const QString& sender, const QString& text)
    : m_nNoticeID(noticeID), m_dtExpiry(expiry)
{
    AddItem(new CReportRecordItemNumber(noticeID));
    AddItem(new CReportRecordItemText(RowCaptions::Importance(importance)));
    AddItem(new CReportRecordItemNumber(count));
    AddItem(new CMessageRecordItemDate(sent, QStringLiteral("%Y/%m/%d %H:%M")));
    // The cell shows the expiry to the minute, while m_dtExpiry keeps the value as passed.
    AddItem(new CMessageRecordItemDate(expiry, QStringLiteral("%Y/%m/%d %H:%M")));
    AddItem(new CReportRecordItemText(sender));
    AddItem(new CReportRecordItemText(text));
}
