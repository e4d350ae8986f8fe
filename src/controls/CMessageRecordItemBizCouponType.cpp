/*
 * Stores a code with its fixed caption and ranks the cell by that code; unknown codes get an empty
 * caption.
 */
#include "controls/CMessageRecordItemBizCouponType.h"

CMessageRecordItemBizCouponType::CMessageRecordItemBizCouponType(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

QString CMessageRecordItemBizCouponType::CaptionOf(int code)
{
    switch (code) {
    case 0: return QStringLiteral("지급");
    case 1: return QStringLiteral("공제");
    default: return QString();
    }
}
