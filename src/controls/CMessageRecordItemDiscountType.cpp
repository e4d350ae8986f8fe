/*
 * Maps discount codes 0 and 1 to their captions at construction; other codes keep their number
 * with empty text.
 */
#include "controls/CMessageRecordItemDiscountType.h"

CMessageRecordItemDiscountType::CMessageRecordItemDiscountType(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

QString CMessageRecordItemDiscountType::CaptionOf(int code)
{
    switch (code) {
    case 0: return QStringLiteral("금액");
    case 1: return QStringLiteral("비율");
    default: return QString();
    }
}
