/*
 * Lays out one order, or the totals of the report, as a row of eighteen cells. The key decides the
 * layout in the constructor: 0 takes the totals branch and returns early, other values build an
 * order row. Both branches must yield items 0 to 17, but what a parameter means and the column it
 * lands in differ between them, so a caller has to fill the arguments for the branch it wants.
 * GetItemMetrics later colours the row by the company code stored here.
 */
#include "riders/CRecordReportCuGroupCntDtail.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/RowColours.h"
#include "core/CPloverApp.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

namespace {
CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
} // namespace

CRecordReportCuGroupCntDtail::CRecordReportCuGroupCntDtail(
    int key, const QDateTime& when, const QString& customer, const QString& group, int payKind, int amount,
    int charge, const QString& start, const QString& dest, const QString& riderName, const QString& remark,
    const QString& startCustomer, const QString& startPhone, const QString& destCustomer, const QString& destPhone,
    int carKind, int companyCode, qint64 fee, const QString& share, const QString& shareCompany,
    const QString& cardCount, const QString& cardSum)
    : m_nCompanyCode(companyCode)
{
    if (key == 0) {
        // The label goes in as the date format and has no % field for the time passed with it.
        AddItem(new CMessageRecordItemDate(QDateTime::currentDateTime(), QStringLiteral("합  계")));
        AddItem(Text(start));         // credit count
        AddItem(Text(dest));          // credit sum
        AddItem(Text(riderName));     // cash count
        AddItem(Text(remark));        // cash sum
        AddItem(Text(startCustomer)); // collection count
        // The fee is item 6 in both layouts. The sum keeps its 64 bits here, while the fee of an
        // order is narrowed to int.
        AddItem(new CMessageRecordItemCNumber64(fee));
        AddItem(Text(startPhone));    // collection sum
        AddItem(Text(destCustomer));  // total count
        AddItem(Text(destPhone));     // total amount
        AddItem(Text(cardCount));
        AddItem(Text(cardSum));
        // Items 0 to 11 are filled above; six blanks bring the row to the same eighteen as an
        // order.
        for (int i = 12; i <= 17; ++i)
            AddItem(Text(QString()));
        return;
    }
    AddItem(new CMessageRecordItemDate(when, QStringLiteral("%Y/%m/%d")));
    AddItem(Text(customer));
    AddItem(Text(group));
    AddItem(new CMessageRecordItemPayType(payKind, 1));
    AddItem(new CMessageRecordItemCNumber(amount));
    AddItem(new CMessageRecordItemCNumber(charge));
    AddItem(new CMessageRecordItemCNumber(int(fee)));
    AddItem(Text(start));
    AddItem(Text(dest));
    AddItem(Text(riderName));
    AddItem(Text(remark));
    AddItem(Text(startCustomer));
    AddItem(Text(startPhone));
    AddItem(Text(destCustomer));
    AddItem(Text(destPhone));
    AddItem(new CMessageRecordItemCarType(carKind, 0, 0, 1));
    AddItem(Text(share));
    AddItem(Text(shareCompany));
}

void CRecordReportCuGroupCntDtail::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
    const CPloverApp* app = CPloverApp::Instance();
    // Replaces only the background, after the standard colours are set; without an application
    // object those stay.
    if (pItemMetrics && app && m_nCompanyCode != app->m_nCompanyCode)
        pItemMetrics->clrBackground = QColor(180, 245, 245);
}
