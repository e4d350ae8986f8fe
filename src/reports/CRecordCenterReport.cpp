/*
 * Turns a set of call-centre figures into a report row. There are two layouts: the period row
 * starts with the company, the day row puts a date column before it, and from there on both add
 * the same thirteen figure cells in the same order. A change to the figure columns has to be made
 * in both constructors.
 */
#include "reports/CRecordCenterReport.h"

#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "reports/SettlementRows.h"

namespace {
CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
// The number cell takes a double, which holds whole counts exactly up to 2^53.
CReportRecordItem* Number(qint64 v) { return new CReportRecordItemNumber(double(v)); }
CReportRecordItem* Money(qint64 v) { return new CMessageRecordItemCNumber64(v); }
const QString kTotalCaption = QStringLiteral("합  계");
} // namespace

CRecordCenterReport::CRecordCenterReport(int companyID, const Figures& f) : m_nCompanyID(companyID)
{
    // The id doubles as the row type: kTotal (0) swaps the company cell for the caption and blanks
    // the rates.
    const bool total = companyID == kTotal;
    if (total)
        AddItem(Text(kTotalCaption));
    else
        AddItem(new CMessageRecordItemCompany(companyID, 0));
    AddItem(Number(f.cashCount));
    AddItem(Money(f.cashAmount));
    AddItem(Number(f.creditCount));
    AddItem(Money(f.creditAmount));
    AddItem(Money(f.doneAmount));
    AddItem(Number(f.doneCount));
    AddItem(Number(f.cancelCount));
    // All calls, finished or not: 40 done and 3 cancelled show 43.
    AddItem(Number(f.doneCount + f.cancelCount));
    // Rates belong to a single company, so a sum over companies has none to show.
    AddItem(Text(total ? QString() : SettlementRows::RateText(f.cashRate)));
    AddItem(Text(total ? QString() : SettlementRows::RateText(f.creditRate)));
    AddItem(Money(f.cashFee));
    AddItem(Money(f.creditFee));
    AddItem(Money(f.cashFee + f.creditFee));
}

CRecordCenterReport::CRecordCenterReport(const QDateTime& day, int companyID, const Figures& f)
    : m_nCompanyID(companyID)
{
    const bool total = companyID == kTotal;
    // The caption takes the date column and a blank the company column, which keeps the figures
    // aligned; the day passed in is not shown.
    if (total) {
        AddItem(Text(kTotalCaption));
        AddItem(Text(QString()));
    } else {
        AddItem(new CMessageRecordItemDate(day, QStringLiteral("%y년%m월%d일")));
        AddItem(new CMessageRecordItemCompany(companyID, 0));
    }
    AddItem(Number(f.cashCount));
    AddItem(Money(f.cashAmount));
    AddItem(Number(f.creditCount));
    AddItem(Money(f.creditAmount));
    AddItem(Money(f.doneAmount));
    AddItem(Number(f.doneCount));
    AddItem(Number(f.cancelCount));
    AddItem(Number(f.doneCount + f.cancelCount));
    AddItem(Text(total ? QString() : SettlementRows::RateText(f.cashRate)));
    AddItem(Text(total ? QString() : SettlementRows::RateText(f.creditRate)));
    AddItem(Money(f.cashFee));
    AddItem(Money(f.creditFee));
    // The fee total is worked out here, not passed in: 3000 cash and 2000 credit show 5000.
    AddItem(Money(f.cashFee + f.creditFee));
}

void CRecordCenterReport::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
