/*
 * Builds a notice recipient's three cells, taking any non-zero read value as read.
 */
#include "controls/CRecordRiderGongjiDetail.h"

#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportRecordItemText.h"

CRecordRiderGongjiDetail::CRecordRiderGongjiDetail(int riderNo, const QString& name, int read,
                                                   const QDateTime& received)
{
    // Both markers are filled in one pass, so a "%1" inside a name stays as typed.
    AddItem(new CReportRecordItemText(QStringLiteral("%1[%2]").arg(QString::number(riderNo), name)));
    AddItem(new CReportRecordItemText(read != 0 ? QStringLiteral("읽음") : QStringLiteral("-")));
    AddItem(new CMessageRecordItemDate(received, QStringLiteral("%Y/%m/%d %H:%M")));
}
