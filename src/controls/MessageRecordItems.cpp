/*
 * Gives the grid's item factory an entry for each cell class: the class name as text, the name of
 * its base as text, and a lambda that makes an instance. With that, a cell can be made again when
 * only its class name is known. The lambdas capture nothing and pass blank constructor arguments,
 * so a cell fresh from one carries no row data yet. No state is kept here between calls.
 */
#include "controls/MessageRecordItems.h"

#include "controls/CMessageRecordItemCode.h"
#include "controls/CMessageRecordItemIndex.h"
#include "controls/CMessageRecordItemStart.h"
#include "controls/CMessageRecordItemTel.h"
#include "controls/CMessageRecordItemCoName.h"
#include "controls/CMessageRecordItemOrderNum.h"
#include "controls/CMessageRecordItemID.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemMType.h"
#include "controls/CMessageRecordRiderGroup.h"
#include "controls/CMessageRecordItemCoin.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemViewRangeType.h"
#include "controls/CMessageRecordItemMoveType.h"
#include "controls/CMessageRecordItemCGroup.h"
#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemDiscountType.h"
#include "controls/CMessageRecordItemBizPayType.h"
#include "controls/CMessageRecordItemBizReceiptType.h"
#include "controls/CMessageRecordItemBizCouponType.h"
#include "controls/CMessageRecordItemCreditResult.h"
#include "controls/CMessageRecordItemPdaType.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemRiderDetect.h"
#include "controls/CMessageRecordItemHomeIcons.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/CMessageRecordItemShare.h"
#include "platform/CReportItemFactory.h"

// Has to run before rows are read back, since these classes are not entered until then. Both names
// are plain text that the compiler does not compare with the class in the lambda, so renaming a
// class or changing its base means editing its entry by hand.
void RegisterMessageRecordItems()
{
    // Entered ahead of the classes that name it as their base, such as CMessageRecordItemBOOL. It
    // passes nullptr in place of a lambda, so this entry offers no way to make a bare
    // CMessageRecordItemCode.
    CReportItemFactory::Register("CMessageRecordItemCode", "CReportRecordItem", nullptr);
    // Each call of a lambda allocates a new object and keeps no pointer to it, so whoever receives
    // the cell has to take it over.
    CReportItemFactory::Register("CMessageRecordItemIndex", "CReportRecordItem", [] { return new CMessageRecordItemIndex; });
    // Empty braces give each parameter its default-built value. A constructor that gains a
    // parameter without a default stops the build at its entry here, which then needs a blank
    // value for it.
    CReportItemFactory::Register("CMessageRecordItemStart", "CReportRecordItemText", [] { return new CMessageRecordItemStart({}, {}, {}); });
    CReportItemFactory::Register("CMessageRecordItemTel", "CReportRecordItemText", [] { return new CMessageRecordItemTel({}, {}); });
    CReportItemFactory::Register("CMessageRecordItemCoName", "CReportRecordItemText", [] { return new CMessageRecordItemCoName({}, -1); });
    CReportItemFactory::Register("CMessageRecordItemOrderNum", "CReportRecordItemNumber", [] { return new CMessageRecordItemOrderNum(0, 0); });
    CReportItemFactory::Register("CMessageRecordItemID", "CReportRecordItemNumber", [] { return new CMessageRecordItemID(0, 0, 0); });
    CReportItemFactory::Register("CMessageRecordItemBOOL", "CMessageRecordItemCode", [] { return new CMessageRecordItemBOOL(0, -1, 0); });
    CReportItemFactory::Register("CMessageRecordItemMType", "CMessageRecordItemCode", [] { return new CMessageRecordItemMType(0); });
    // This class name has no "Item" before its last part, unlike its neighbours. The text has to
    // keep that spelling, because a cell written out under one name cannot be matched under
    // another.
    CReportItemFactory::Register("CMessageRecordRiderGroup", "CMessageRecordItemCode", [] { return new CMessageRecordRiderGroup(0); });
    CReportItemFactory::Register("CMessageRecordItemCoin", "CMessageRecordItemCode", [] { return new CMessageRecordItemCoin(0); });
    CReportItemFactory::Register("CMessageRecordItemPayType", "CMessageRecordItemCode", [] { return new CMessageRecordItemPayType(0, 0); });
    CReportItemFactory::Register("CMessageRecordItemCarType", "CMessageRecordItemCode", [] { return new CMessageRecordItemCarType(0, 0, 0, 0); });
    CReportItemFactory::Register("CMessageRecordItemViewRangeType", "CMessageRecordItemCode", [] { return new CMessageRecordItemViewRangeType(0); });
    CReportItemFactory::Register("CMessageRecordItemMoveType", "CMessageRecordItemCode", [] { return new CMessageRecordItemMoveType(0); });
    CReportItemFactory::Register("CMessageRecordItemCGroup", "CMessageRecordItemCode", [] { return new CMessageRecordItemCGroup(0); });
    CReportItemFactory::Register("CMessageRecordItemCNumber", "CMessageRecordItemCode", [] { return new CMessageRecordItemCNumber(0); });
    // Entered under the number item, while CMessageRecordItemCNumber above is entered under
    // CMessageRecordItemCode; the similar names do not mean a shared base.
    CReportItemFactory::Register("CMessageRecordItemCNumber64", "CReportRecordItemNumber", [] { return new CMessageRecordItemCNumber64(0); });
    // A default-built QDateTime is null, so the cell starts without a date. The pattern is in
    // strftime notation, not Qt's yyyy/MM/dd: 5 March 2026 reads 2026/03/05 in it.
    CReportItemFactory::Register("CMessageRecordItemDate", "CReportRecordItemDateTime", [] { return new CMessageRecordItemDate(QDateTime(), QStringLiteral("%Y/%m/%d")); });
    CReportItemFactory::Register("CMessageRecordItemDiscountType", "CMessageRecordItemCode", [] { return new CMessageRecordItemDiscountType(0); });
    CReportItemFactory::Register("CMessageRecordItemBizPayType", "CMessageRecordItemCode", [] { return new CMessageRecordItemBizPayType(0); });
    CReportItemFactory::Register("CMessageRecordItemBizReceiptType", "CMessageRecordItemCode", [] { return new CMessageRecordItemBizReceiptType(0); });
    CReportItemFactory::Register("CMessageRecordItemBizCouponType", "CMessageRecordItemCode", [] { return new CMessageRecordItemBizCouponType(0); });
    CReportItemFactory::Register("CMessageRecordItemCreditResult", "CMessageRecordItemCode", [] { return new CMessageRecordItemCreditResult(0, 0); });
    CReportItemFactory::Register("CMessageRecordItemPdaType", "CMessageRecordItemCode", [] { return new CMessageRecordItemPdaType(0); });
    CReportItemFactory::Register("CMessageRecordItemCompany", "CReportRecordItem", [] { return new CMessageRecordItemCompany(0, 0); });
    CReportItemFactory::Register("CMessageRecordItemRider", "CReportRecordItem", [] { return new CMessageRecordItemRider(0, 0, {}, {}, {}, 0); });
    // There is no object to hand over at this point, so the constructor has to accept a null
    // pointer.
    CReportItemFactory::Register("CMessageRecordItemRiderDetect", "CReportRecordItem", [] { return new CMessageRecordItemRiderDetect(nullptr); });
    CReportItemFactory::Register("CMessageRecordItemHomeIcons", "CMessageRecordItemCode", [] { return new CMessageRecordItemHomeIcons(0, 0, 0); });
    // The QDateTime() here is a null time, for which isValid() is false, and not the current time.
    CReportItemFactory::Register("CMessageRecordItemState", "CMessageRecordItemCode", [] { return new CMessageRecordItemState(0, QDateTime(), 0, 0); });
    CReportItemFactory::Register("CMessageRecordItemShare", "CMessageRecordItemCode", [] { return new CMessageRecordItemShare(0, 0); });
}
