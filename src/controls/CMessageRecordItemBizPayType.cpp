/*
 * Looks up the caption of codes 0 to 5, empty for others, then applies the priority rule after
 * SetCode, so that it works on the new code.
 */
#include "controls/CMessageRecordItemBizPayType.h"

CMessageRecordItemBizPayType::CMessageRecordItemBizPayType(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

QString CMessageRecordItemBizPayType::CaptionOf(int code)
{
    switch (code) {
    case 0: return QStringLiteral("현금");
    case 1: return QStringLiteral("신용");
    case 2: return QStringLiteral("전자");
    case 3: return QStringLiteral("장부");
    case 4: return QStringLiteral("송금");
    case 5: return QStringLiteral("카드");
    default: return QString();
    }
}
