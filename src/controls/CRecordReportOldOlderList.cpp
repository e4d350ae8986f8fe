/*
 * Lays out a past order as grid cells in one of two column orders, and builds the totals row of
 * the search. Both order constructors call Init to store the order and settle the document, then
 * read the order's fields in column order, with small text helpers turning codes into captions.
 * The state cell is also kept in m_pStateItem, because GetItemMetrics asks it for the state that
 * picks the background. The order must not be null, since the constructors read it directly.
 */
#include "controls/CRecordReportOldOlderList.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemHomeIcons.h"
#include "controls/CMessageRecordItemOrderNum.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemShare.h"
#include "controls/CMessageRecordItemStart.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/DocLookup.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"
#include "platform/ColorRef.h"

namespace {
// Trucks registered after this use the tonnage and body lists.
bool AfterTruckLists(const QDateTime& registered)
{
    // Built once, on the first call. The comparison is strict: an order registered at exactly
    // 02:21:00 that day gives false, one registered a second later gives true.
    static const QDateTime since(QDate(2017, 10, 16), QTime(2, 21, 0));
    return registered > since;
}

CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
} // namespace

// The sequence of AddItem calls fixes the cell indexes: the blank is 0, the state 4, the total
// fare 17, the reserve time 38. Inserting a cell shifts every later one, and the count passed to
// ReserveItems has to follow.
CRecordReportOldOlderList::CRecordReportOldOlderList(CObjOrder* order, CPloverDoc* doc)
{
    ReserveItems(39);
    // Init has to come before the cells, because RiderCompanyText below reads m_pOrder and m_pDoc
    // and returns an empty text while either is null.
    Init(order, doc);
    const CObjOrder& o = *order;
    AddItem(Text(QString()));
    AddItem(new CMessageRecordItemHomeIcons(CMessageRecordItemHomeIcons::kKindIcon, o.m_nExpress, 0));
    AddItem(new CMessageRecordItemOrderNum(o.m_nOrderID, o.m_nOrderID));
    AddItem(new CMessageRecordItemCompany(o.m_nCompanyID, 0));
    m_pStateItem = new CMessageRecordItemState(o.m_nState, o.m_dtReceive, o.m_nStateDetail, 0);
    AddItem(m_pStateItem);
    AddItem(new CMessageRecordItemDate(o.m_dtRegister, QStringLiteral("%m/%d")));
    AddItem(new CMessageRecordItemDate(o.m_dtReceive, QStringLiteral("%H:%M")));
    AddItem(Text(o.m_strCustomerName));
    AddItem(Text(o.m_strCustomerDept));
    AddItem(Text(o.m_strCustomerPerson));
    AddItem(Text(o.m_strCustomerPhone));
    AddItem(Text(o.m_strStartDept));
    AddItem(Text(o.m_strStartPerson));
    AddItem(new CMessageRecordItemStart(o.m_strStartPhone, o.m_strStartPlace, o.m_strStartGuide));
    AddItem(new CMessageRecordItemStart(o.m_strDestPhone, o.m_strDestPlace, o.m_strDestGuide));
    AddItem(Text(PaymentText(o)));
    AddItem(new CMessageRecordItemCNumber(o.m_nCustomerCharge));
    AddItem(new CMessageRecordItemCNumber(o.m_nTotalFare));
    AddItem(Text(RouteText(o)));
    // The last argument tells the cell which truck lists apply: 1 for an order registered after
    // the cut-off, otherwise 0.
    AddItem(new CMessageRecordItemCarType(o.m_nCarKind, o.m_nTruckTon, 0, AfterTruckLists(o.m_dtRegister) ? 1 : 0));
    AddItem(new CMessageRecordItemRider(o.m_nRiderID, o.m_nRiderCompanyID, o.m_strOutRiderName,
                                        o.m_strOutRiderPhone, o.m_strOutCarNo, 0));
    AddItem(Text(RiderCompanyText()));
    AddItem(new CMessageRecordItemShare(o.m_nShareKind, o.m_bPartnerShare ? 1 : 0));
    AddItem(Text(o.m_strReceiver));
    AddItem(new CMessageRecordItemDate(o.m_dtBaecha, QStringLiteral("%H:%M:%S")));
    AddItem(new CMessageRecordItemDate(o.m_dtRun, QStringLiteral("%H:%M")));
    AddItem(new CMessageRecordItemDate(o.m_dtPickup, QStringLiteral("%H:%M")));
    AddItem(new CMessageRecordItemDate(o.m_dtComplete, QStringLiteral("%H:%M")));
    AddItem(Text(o.m_strViaRoute));
    // These three amounts are added as finished text, while the short layout gives the same fields
    // number cells.
    AddItem(Text(FormatMoney(o.m_nConsignFare)));
    AddItem(Text(FormatMoney(o.m_nAddFare)));
    AddItem(Text(FormatMoney(o.m_nDiscount)));
    AddItem(Text(o.m_strDestDept));
    AddItem(Text(o.m_strDestPerson));
    AddItem(Text(o.m_strRemark));
    AddItem(Text(o.m_strStartName));
    AddItem(Text(o.m_strDestName));
    AddItem(Text(SurchargeText(o.m_nSurchargeKind)));
    AddItem(new CMessageRecordItemDate(o.m_dtReserve, QStringLiteral("%H:%M:%S")));
}

// The unnamed int is never read; its type alone selects this overload. A literal 0 as the second
// argument therefore picks this layout, while nullptr picks the wide one.
CRecordReportOldOlderList::CRecordReportOldOlderList(CObjOrder* order, int /*layout*/, CPloverDoc* doc)
{
    ReserveItems(28);
    Init(order, doc);
    const CObjOrder& o = *order;
    AddItem(new CMessageRecordItemDate(o.m_dtRegister, QStringLiteral("%m/%d")));
    AddItem(new CMessageRecordItemDate(o.m_dtReceive, QStringLiteral("%H:%M")));
    m_pStateItem = new CMessageRecordItemState(o.m_nState, o.m_dtReceive, o.m_nStateDetail, 0);
    AddItem(m_pStateItem);
    AddItem(new CMessageRecordItemShare(o.m_nShareKind, o.m_bPartnerShare ? 1 : 0));
    AddItem(new CMessageRecordItemCompany(o.m_nCompanyID, 0));
    AddItem(Text(PaymentText(o)));
    AddItem(new CMessageRecordItemRider(o.m_nRiderID, o.m_nRiderCompanyID, o.m_strOutRiderName,
                                        o.m_strOutRiderPhone, o.m_strOutCarNo, 0));
    AddItem(new CMessageRecordItemCarType(o.m_nCarKind, o.m_nTruckTon, 0, AfterTruckLists(o.m_dtRegister) ? 1 : 0));
    AddItem(Text(o.m_strCustomerName));
    AddItem(Text(o.m_strReportText1));
    AddItem(Text(o.m_strReportText2));
    AddItem(Text(o.m_strCustomerPerson));
    AddItem(Text(o.m_strDestPerson));
    AddItem(Text(FormatPhone(o.m_strCustomerPhone)));
    AddItem(Text(o.m_strStartPlace));
    AddItem(Text(o.m_strDestPlace));
    AddItem(Text(o.m_strRemark));
    AddItem(Text(o.m_strReceiver));
    AddItem(Text(o.m_strStartDept));
    AddItem(Text(o.m_strDestDept));
    AddItem(new CMessageRecordItemCNumber(o.m_nConsignFare));
    AddItem(new CMessageRecordItemCNumber(o.m_nCustomerCharge));
    AddItem(new CMessageRecordItemCNumber(o.m_nBasicFare));
    AddItem(new CMessageRecordItemCNumber(o.m_nAddFare));
    AddItem(new CMessageRecordItemCNumber(o.m_nDiscount));
    AddItem(new CMessageRecordItemCNumber(o.m_nTotalFare));
}

// A document passed in wins over the application's. With neither, m_pDoc stays null and the row
// still builds, only without a rider company.
void CRecordReportOldOlderList::Init(CObjOrder* order, CPloverDoc* doc)
{
    m_pOrder = order;
    m_pDoc = doc;
    if (!m_pDoc) {
        CPloverApp* app = CPloverApp::Instance();
        m_pDoc = app ? app->m_pDoc : nullptr;
    }
}

QString CRecordReportOldOlderList::PaymentText(const CObjOrder& o)
{
    // Credit shows its kind; the other kinds read as in every payment cell.
    if (o.m_nPayKind == 2)
        return CreditKindNames[o.m_nCreditKind];
    return CMessageRecordItemPayType::CaptionOf(o.m_nPayKind, 1);
}

// The marks are joined in a fixed order, and [찾] hides [타] when both flags are set. Trip kind 1
// with both flags and a non-zero express value gives "[왕복][찾][급송]".
QString CRecordReportOldOlderList::RouteText(const CObjOrder& o)
{
    QString s = o.m_nTripKind == 1 ? QStringLiteral("[왕복]") : QString();
    if (o.m_bFetchBack)
        s += QStringLiteral("[찾]");
    else if (o.m_bOtherRegion)
        s += QStringLiteral("[타]");
    if (o.m_nExpress)
        s += QStringLiteral("[급송]");
    return s;
}

QString CRecordReportOldOlderList::SurchargeText(int kind)
{
    return SurchargeKindNames[kind];
}

// Goes from the order's rider to the rider's company through two document maps, and a miss at
// either step gives an empty text. The company is the one the rider object holds at the time of
// the call, not the order's own m_nRiderCompanyID, which goes to the rider cell.
QString CRecordReportOldOlderList::RiderCompanyText() const
{
    if (!m_pOrder || !m_pDoc || m_pOrder->m_nRiderID == 0)
        return QString();
    const CObjRider* rider = FindInMap(m_pDoc->m_mapRider, m_pOrder->m_nRiderID);
    if (!rider)
        return QString();
    const CObjCompany* company = FindInMap(m_pDoc->m_mapAllCompany, rider->m_nCompanyID);
    return company ? company->m_strName : QString();
}

// Works without the striped colouring of the other rows: the background comes from the
// application's colour table, indexed by the state that the state cell reports at the time of the
// call. With no application or no state cell, as in a default-constructed row, the background is
// left as it came in.
void CRecordReportOldOlderList::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    CPloverApp* app = CPloverApp::Instance();
    if (app && m_pStateItem) {
        const int state = m_pStateItem->GetState();
        // A state outside the table keeps the incoming background: with 8 colours, state 7 is the
        // last that takes one.
        if (state >= 0 && state < int(app->m_clrRecord.size()))
            pItemMetrics->clrBackground = app->m_clrRecord[size_t(state)];
    }
    // Only the text colour changes here, so a marked cell keeps its state background.
    if (pDrawArgs && pDrawArgs->pItem
        && pDrawArgs->pItem->GetCaption(pDrawArgs->pColumn).contains(QLatin1String("Undeliverable")))
        pItemMetrics->clrForeground = ColorFromColorref(RGB(255, 0, 0));
}

// Adds as many cells as the filled totals row has, so both forms have the same width.
CRecordOldOrderlist::CRecordOldOrderlist()
{
    for (int i = 0; i < 38; ++i)
        AddItem(new CReportRecordItemText());
}

// Texts are placed by cell index, each caption directly before its figure: 4 and 5, 6 and 7, 8 and
// 9, then, after an empty cell 10, 11 and 12, 13 and 14. The other entries stay empty but are
// still added, which keeps the indexes in place. The total comes first in the parameters, the
// count first in the row.
CRecordOldOrderlist::CRecordOldOrderlist(int totalFares, int count, int customerFares, int creditFares,
                                         int cashFares)
{
    QString texts[38];
    texts[4] = QStringLiteral("건수");
    texts[5] = FormatMoney(count);
    texts[6] = QStringLiteral("합계");
    texts[7] = FormatMoney(totalFares);
    texts[8] = QStringLiteral("고객요금합계");
    texts[9] = FormatMoney(customerFares);
    texts[11] = QStringLiteral("신용요금합계");
    texts[12] = FormatMoney(creditFares);
    texts[13] = QStringLiteral("현금요금합계");
    texts[14] = FormatMoney(cashFares);
    for (const QString& t : texts)
        AddItem(new CReportRecordItemText(t));
}
