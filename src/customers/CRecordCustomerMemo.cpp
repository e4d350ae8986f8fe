/*
 * Builds a memo row of six cells in the order of the Cell enum; the phone number is shown as
 * passed in, without formatting.
 */
#include "customers/CRecordCustomerMemo.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportRecordItemText.h"

CRecordCustomerMemo::CRecordCustomerMemo(const QString& name, const QString& tel, const QString& writer,
                                         const QString& memo, const QDateTime& written, int read)
{
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(tel));
    AddItem(new CReportRecordItemText(writer));
    AddItem(new CReportRecordItemText(memo));
    // Month, day, hour and minute; the year is not part of the text.
    AddItem(new CMessageRecordItemDate(written, QStringLiteral("%m월%d일 %H시%M분")));
    AddItem(new CMessageRecordItemBOOL(read, 0, 0));
}
