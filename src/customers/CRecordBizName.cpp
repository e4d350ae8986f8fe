/*
 * Turns one row of the business-client list into a report record. The initializer list copies the
 * plain values an editor needs, and the body adds 32 cells whose order has to match the Cell enum
 * in the header, since a cell's index is simply its place in the AddItem sequence. Small helpers
 * wrap texts and choose between a won and a percent format.
 */
#include "customers/CRecordBizName.h"

#include "controls/CMessageRecordItemBizCouponType.h"
#include "controls/CMessageRecordItemBizPayType.h"
#include "controls/CMessageRecordItemBizReceiptType.h"
#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemDiscountType.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {
CReportRecordItemText* Text(const QString& s) { return new CReportRecordItemText(s); }

// An amount in won or a rate in percent.
CReportRecordItemNumber* WonOrPercent(int value, bool percent)
{
    return new CReportRecordItemNumber(value, percent ? QStringLiteral("%.f%%") : QStringLiteral("%.f원"));
}
} // namespace

// Discount base, distance fare and id go both into members and into cells, so code that changes
// one of them on an existing record has to update the two places.
CRecordBizName::CRecordBizName(const CCustomerService::tagBizListRow& r)
    : m_nBizID(r.nBizID), m_bDistanceFare(r.bDistanceFare ? 1 : 0), m_nDiscountBase(r.nDiscountBase),
      m_nMileageBase(r.nMileageBase), m_nMileageAmount(r.nMileageAmount), m_nMileagePayKinds(r.nMileagePayKinds),
      m_nMileageUnit(r.nMileageUnit), m_nOption1(r.nOption1), m_nOption2(r.nOption2), m_nOption3(r.nOption3),
      m_nLotMain(r.nLotMain), m_nLotSub(r.nLotSub), m_nLimitAmount(r.nLimitAmount), m_nLimitDay(r.nLimitDay),
      m_nLimitMode(r.nLimitMode)
{
    AddItem(Text(r.strName));
    AddItem(Text(r.strOwner));
    AddItem(Text(r.strManager));
    AddItem(Text(FormatPhone(r.strTel)));
    AddItem(Text(FormatPhone(r.strFax)));
    AddItem(Text(r.strBizNo));
    AddItem(new CMessageRecordItemDiscountType(r.nDiscountKind));
    // Kind 1 means a percentage; every other kind is shown as an amount in won.
    AddItem(WonOrPercent(r.nDiscount, r.nDiscountKind == 1));
    AddItem(new CReportRecordItemNumber(r.nDiscountBase));
    AddItem(new CMessageRecordItemBizPayType(r.nPayKind));
    AddItem(Text(r.strType));
    AddItem(Text(r.strItem));
    AddItem(Text(r.strDong));
    AddItem(new CMessageRecordItemCNumber(r.nMileage));
    AddItem(Text(r.strAddress));
    AddItem(Text(r.strAddressDetail));
    AddItem(Text(r.strMemo));
    AddItem(Text(r.strSummary));
    AddItem(Text(r.strRegDate));
    AddItem(Text(r.strRegUser));
    // The flag becomes 0 or 1 because the cell takes a number code; the two discount-kind cells
    // below do the same.
    AddItem(new CMessageRecordItemBizCouponType(r.bCouponKind ? 1 : 0));
    AddItem(new CMessageRecordItemCNumber(r.nQuickCoupon));
    AddItem(new CMessageRecordItemCNumber(r.nQuickCouponAmount));
    AddItem(new CMessageRecordItemCNumber(r.bQuickDCPercent ? 1 : 0));
    // The same flag that fills the kind cell before it picks the format, so the two cells cannot
    // disagree. The cargo pair follows this pattern.
    AddItem(WonOrPercent(r.nQuickDC, r.bQuickDCPercent));
    AddItem(new CMessageRecordItemCNumber(r.nCargoCoupon));
    AddItem(new CMessageRecordItemCNumber(r.nCargoCouponAmount));
    AddItem(new CMessageRecordItemCNumber(r.bCargoDCPercent ? 1 : 0));
    AddItem(WonOrPercent(r.nCargoDC, r.bCargoDCPercent));
    AddItem(new CMessageRecordItemBizReceiptType(r.nTaxKind));
    AddItem(Text(r.bDistanceFare ? QStringLiteral("적용") : QStringLiteral("미적용")));
    AddItem(new CReportRecordItemNumber(r.nBizID));
}
