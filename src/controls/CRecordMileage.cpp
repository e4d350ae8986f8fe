/*
 * Turns a mileage entry into five cells; the row keeps no values of its own beside them.
 */
#include "controls/CRecordMileage.h"

#include "controls/CMessageRecordItemDate.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordMileage::CRecordMileage(const QDateTime& time, int amount, int total, int kind, const QString& memo)
{
    AddItem(new CMessageRecordItemDate(time, QStringLiteral("%m월%d일 %H시%M분")));
    AddItem(new CReportRecordItemText(FormatMoney(amount)));
    AddItem(new CReportRecordItemText(FormatMoney(total)));
    // Kind 0 alone reads as an order; every other value is shown as "입금".
    AddItem(new CReportRecordItemText(kind == 0 ? QStringLiteral("오더") : QStringLiteral("입금")));
    AddItem(new CReportRecordItemText(memo));
}
