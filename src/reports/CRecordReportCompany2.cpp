/*
 * Lays out a settlement in nineteen columns, mixing figures passed in with three sums worked out
 * here. Company and total rows share one path and differ only in the rate cells.
 */
#include "reports/CRecordReportCompany2.h"

#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"
#include "reports/SettlementRows.h"

CRecordReportCompany2::CRecordReportCompany2(int companyID, qint64 cashCalls, qint64 creditCalls, qint64 riderFee,
                                             qint64 cancelCalls, qint64 sharePlacedFee, qint64 shareReceivedFee,
                                             qint64 cashSales, qint64 creditSales, qint64 totalSales, int cashRate,
                                             int creditRate, qint64 centerCashFee, qint64 centerCreditFee,
                                             const QString& bank, const QString& account)
    : m_nCompanyID(companyID)
{
    // Adds a cell at once, so the order of the calls below is the column order.
    const auto number = [this](qint64 v) { AddItem(new CMessageRecordItemCNumber64(v)); };
    AddItem(new CMessageRecordItemCompany(companyID, 0));
    number(cashCalls);
    number(creditCalls);
    // Cancelled calls are not part of this sum; they have their own column.
    number(cashCalls + creditCalls);
    number(riderFee);
    number(cancelCalls);
    number(sharePlacedFee);
    number(shareReceivedFee);
    // Fees for placed shared calls are added and those for received ones taken off: 10000 + 2000 -
    // 500 shows 11500.
    number(riderFee + sharePlacedFee - shareReceivedFee);
    number(cashSales);
    number(creditSales);
    // Shown as passed in, not summed from the cash and credit sales above.
    number(totalSales);
    // A rate is a company's: the total row (company 0) has none.
    const bool total = companyID == 0;
    AddItem(new CReportRecordItemText(total ? QString() : SettlementRows::RateText(cashRate)));
    AddItem(new CReportRecordItemText(total ? QString() : SettlementRows::RateText(creditRate)));
    number(centerCashFee);
    number(centerCreditFee);
    // Centre fees of both kinds together: 700 + 300 shows 1000.
    number(centerCashFee + centerCreditFee);
    AddItem(new CReportRecordItemText(bank));
    AddItem(new CReportRecordItemText(account));
}

void CRecordReportCompany2::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
