/*
 * Lays out one ledger line in twelve fixed columns. The constructor takes one of two paths, total
 * or movement, depending on whether the date is valid, and both must add the same number of cells
 * so that amounts stay under their headings. DayText is static because other ledger rows format
 * their order day with it too.
 */
#include "reports/CRecordBankReport.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemCoin.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

namespace {
CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
// Id 0 means no company and gives a blank text cell instead of a company lookup cell.
CReportRecordItem* Company(int id) { return id == 0 ? Text(QString()) : new CMessageRecordItemCompany(id, 0); }
} // namespace

QString CRecordBankReport::DayText(int day)
{
    // A movement of no order (a deposit, SMS, a transfer) has no order day.
    if (day <= 0)
        return QString();
    // Splits the digits: 20240307 gives 2024, then 202403 % 100 = 3, then 7, without zero padding.
    return QStringLiteral("%1년 %2월 %3일").arg(day / 10000).arg((day / 100) % 100).arg(day % 100);
}

CRecordBankReport::CRecordBankReport(const QDateTime& when, int kind, const QString& description, qint64 deposit,
                                     qint64 withdrawal, int balance, int orderCompany, int receiveCompany,
                                     int riderID, const QString& origin, const QString& dest, int orderDay,
                                     const QString& text1, const QString& text2, const QString& text3)
    : m_nKind(kind), m_bTotal(!when.isValid()), m_strTexts{text1, text2, text3}
{
    ReserveItems(12);
    if (m_bTotal) {
        // The caption is passed as the date format; it has no % field, so the current time does
        // not show.
        AddItem(new CMessageRecordItemDate(QDateTime::currentDateTime(), QStringLiteral("합  계")));
        AddItem(new CMessageRecordItemCoin(kind));
        AddItem(Text(description));
        // Blanks for the two companies, the rider, origin and destination.
        for (int i = 0; i < 5; ++i)
            AddItem(Text(QString()));
        AddItem(new CMessageRecordItemCNumber64(deposit));
        AddItem(new CMessageRecordItemCNumber64(withdrawal));
        AddItem(Text(QString()));
        AddItem(Text(QString()));
        return;
    }
    AddItem(new CMessageRecordItemDate(when, QStringLiteral("%m월%d일 %H시%M분")));
    AddItem(new CMessageRecordItemCoin(kind));
    AddItem(Text(description));
    AddItem(Company(orderCompany));
    AddItem(Company(receiveCompany));
    AddItem(new CMessageRecordItemRider(riderID, 0, QString(), QString(), QString(), 0));
    AddItem(Text(origin));
    AddItem(Text(dest));
    // Only the total row uses 64-bit cells; a single movement is narrowed, so its amounts must fit
    // an int.
    AddItem(new CMessageRecordItemCNumber(int(deposit)));
    AddItem(new CMessageRecordItemCNumber(int(withdrawal)));
    AddItem(new CMessageRecordItemCNumber(balance));
    AddItem(Text(DayText(orderDay)));
}

void CRecordBankReport::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
