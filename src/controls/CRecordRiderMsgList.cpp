/*
 * Builds a message's three cells, sent time first; any non-zero kind, not just 1, is labelled as a
 * terminal message.
 */
#include "controls/CRecordRiderMsgList.h"

#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportRecordItemText.h"

CRecordRiderMsgList::CRecordRiderMsgList(const QDateTime& sent, const QString& text, int kind)
{
    AddItem(new CMessageRecordItemDate(sent, QStringLiteral("%Y/%m/%d %H:%M")));
    AddItem(new CReportRecordItemText(text));
    AddItem(new CReportRecordItemText(kind != 0 ? QStringLiteral("메시지") : QStringLiteral("문자")));
}
