/*
 * Builds one row of daily order figures as a date cell and three number cells. An invalid date
 * makes it the totals row. The shorter constructor delegates to the longer one with rider key 0.
 */
#include "mainframe/CRecordRiderCount.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemDate.h"

CRecordRiderCount::CRecordRiderCount(const QDateTime& date, int count, int amount, int fee)
    : CRecordRiderCount(date, 0, QString(), 0, count, amount, fee)
{
}

// The unnamed text and value are accepted but not stored; m_bTotal is decided before the body
// picks the date cell.
CRecordRiderCount::CRecordRiderCount(const QDateTime& date, int riderKey, const QString&, int, int count, int amount,
                                     int fee)
    : m_nRiderKey(riderKey), m_nCount(count), m_nAmount(amount), m_nFee(fee), m_bTotal(!date.isValid())
{
    // The totals row holds the current time, so the newest-first sort puts it on top.
    if (m_bTotal)
        AddItem(new CMessageRecordItemDate(QDateTime::currentDateTime(), QStringLiteral("합  계")));
    else
        AddItem(new CMessageRecordItemDate(date, QStringLiteral("%Y/%m/%d")));
    AddItem(new CMessageRecordItemCNumber(count));
    AddItem(new CMessageRecordItemCNumber(amount));
    AddItem(new CMessageRecordItemCNumber(fee));
}
