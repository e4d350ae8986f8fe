/*
 * Lays out one line of a rider ledger in fourteen columns. Rider id 0 selects the total layout,
 * which returns early; any other id gives a movement. Both paths add fourteen cells, so a column
 * added to one needs a counterpart in the other.
 */
#include "reports/CRecordBankRider.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemCoin.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "reports/CRecordBankReport.h"

namespace {
CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
} // namespace

QString CRecordBankRider::PreviousBalanceText(qint64 balanceBefore)
{
    // Static, so the caller can build this text first and pass it in as the total row's
    // description. The trailing space is part of the text.
    return QStringLiteral("이전 잔액 : %1 ").arg(FormatMoney64(balanceBefore));
}

CRecordBankRider::CRecordBankRider(int riderID, int riderNo, const QString& name, const QDateTime& when, int kind,
                                   const QString& description, qint64 deposit, qint64 withdrawal, int balance,
                                   const QString& operatorName, const QString& orderCompany, const QString& origin,
                                   const QString& dest, int orderDay)
    : m_nRiderID(riderID), m_nKind(kind)
{
    // The date, balance, operator name, order company, places and order day passed for a total are
    // ignored; name, kind and description are still shown.
    if (riderID == 0) {
        AddItem(Text(QStringLiteral("합  계")));
        AddItem(Text(QString()));
        AddItem(Text(name));
        AddItem(Text(QString()));
        AddItem(new CMessageRecordItemCoin(kind));
        AddItem(Text(description));
        AddItem(new CMessageRecordItemCNumber64(deposit));
        AddItem(new CMessageRecordItemCNumber64(withdrawal));
        // Blanks from the balance column to the order day: 8 cells above plus 6 here make 14.
        for (int i = 0; i < 6; ++i)
            AddItem(Text(QString()));
        return;
    }
    AddItem(new CReportRecordItemNumber(riderID));
    AddItem(new CReportRecordItemNumber(riderNo));
    AddItem(Text(name));
    AddItem(new CMessageRecordItemDate(when, QStringLiteral("%m월%d일 %H시%M분")));
    AddItem(new CMessageRecordItemCoin(kind));
    AddItem(Text(description));
    // Movement amounts are narrowed to int, unlike the 64-bit sums of the total row.
    AddItem(new CMessageRecordItemCNumber(int(deposit)));
    AddItem(new CMessageRecordItemCNumber(int(withdrawal)));
    AddItem(new CMessageRecordItemCNumber(balance));
    AddItem(Text(operatorName));
    AddItem(Text(orderCompany));
    AddItem(Text(origin));
    AddItem(Text(dest));
    AddItem(Text(CRecordBankReport::DayText(orderDay)));
}

void CRecordBankRider::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
