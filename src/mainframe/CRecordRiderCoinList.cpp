/*
 * Builds one ledger row by appending nine cells in column order. An invalid date turns the row
 * into the totals row, which keeps its kind, amount and balance but leaves the descriptive cells
 * blank. The shorter constructor delegates to the longer one with rider key 0.
 */
#include "mainframe/CRecordRiderCoinList.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCoin.h"
#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportRecordItemText.h"

CRecordRiderCoinList::CRecordRiderCoinList(const QDateTime& date, int kind, int amount, int balance,
                                           const QString& memo, const QString& company, const QString& start,
                                           const QString& dest, int receiptDay)
    : CRecordRiderCoinList(date, 0, kind, amount, balance, memo, company, start, dest, receiptDay)
{
}

CRecordRiderCoinList::CRecordRiderCoinList(const QDateTime& date, int riderKey, int kind, int amount, int balance,
                                           const QString& memo, const QString& company, const QString& start,
                                           const QString& dest, int receiptDay)
    : m_nRiderKey(riderKey), m_nKind(kind), m_nAmount(amount), m_nBalance(balance), m_bTotal(!date.isValid())
{
    // The totals row needs a real time to sort by, so it takes the present one and passes its
    // label where other rows pass a date format.
    if (m_bTotal)
        AddItem(new CMessageRecordItemDate(QDateTime::currentDateTime(), QStringLiteral("합  계")));
    else
        AddItem(new CMessageRecordItemDate(date, QStringLiteral("%Y/%m/%d %H:%M")));
    AddItem(new CMessageRecordItemCoin(kind));
    AddItem(new CMessageRecordItemCNumber(amount));
    AddItem(new CMessageRecordItemCNumber(balance));
    // Blank cells are still added, so that the columns stay aligned with ordinary rows.
    AddItem(new CReportRecordItemText(m_bTotal ? QString() : company));
    AddItem(new CReportRecordItemText(m_bTotal ? QString() : start));
    AddItem(new CReportRecordItemText(m_bTotal ? QString() : dest));
    AddItem(new CReportRecordItemText(m_bTotal ? QString() : DayText(receiptDay)));
    AddItem(new CReportRecordItemText(m_bTotal ? QString() : memo));
}

QString CRecordRiderCoinList::DayText(int d)
{
    if (d <= 0)
        return QString();
    // 20240315 gives 2024, then 315 / 100 = 3, then 15: "2024/3/15", without zero padding.
    return QStringLiteral("%1/%2/%3").arg(d / 10000).arg(d % 10000 / 100).arg(d % 100);
}
