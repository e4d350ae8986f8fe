/*
 * Lays out a customer memo as date, writer and text cells; just the memo's id is kept as a member,
 * the rest lives in the cells.
 */
#include "controls/CRecordEachCustomerMemo.h"

#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportRecordItemText.h"

CRecordEachCustomerMemo::CRecordEachCustomerMemo(int memoID, const QString& writer, const QString& memo,
                                                 const QDateTime& written)
    : m_nMemoID(memoID)
{
    AddItem(new CMessageRecordItemDate(written, QStringLiteral("%m월%d일 %H시%M분")));
    AddItem(new CReportRecordItemText(writer));
    AddItem(new CReportRecordItemText(memo));
}
