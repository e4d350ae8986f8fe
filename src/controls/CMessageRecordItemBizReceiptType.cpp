/*
 * Pairs a code from 0 to 2 with its caption, or any other code with an empty one, and ranks by
 * code.
 */
#include "controls/CMessageRecordItemBizReceiptType.h"

CMessageRecordItemBizReceiptType::CMessageRecordItemBizReceiptType(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

QString CMessageRecordItemBizReceiptType::CaptionOf(int code)
{
    switch (code) {
    case 0: return QStringLiteral("발행안함");
    case 1: return QStringLiteral("별도");
    case 2: return QStringLiteral("포함");
    default: return QString();
    }
}
