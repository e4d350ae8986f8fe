/*
 * Captions a payment code from one of two tables, picked by the table flag. The flag is not kept,
 * so each SetValue call has to pass it again along with the code.
 */
#include "controls/CMessageRecordItemPayType.h"

CMessageRecordItemPayType::CMessageRecordItemPayType(int code, int tableFlag)
{
    SetValue(code, tableFlag);
}

void CMessageRecordItemPayType::SetValue(int code, int tableFlag)
{
    SetCode(code, CaptionOf(code, tableFlag));
    ApplyPriorityRule();
}

QString CMessageRecordItemPayType::CaptionOf(int code, int tableFlag)
{
    // The same code reads differently by table: 2 is "선충전" with flag 0 and "신용" with any other
    // flag, yet SetCode receives 2 both times.
    if (tableFlag == 0) {
        switch (code) {
        case 0: return QStringLiteral("월납입");
        case 1: return QStringLiteral("주납입");
        case 2: return QStringLiteral("선충전");
        case 3: return QStringLiteral("후납입");
        case 4: return QStringLiteral("건수납");
        default: return QString();
        }
    }
    // Codes 6 and 7 have no caption here.
    switch (code) {
    case 0: return QStringLiteral("선불");
    case 1: return QStringLiteral("착불");
    case 2: return QStringLiteral("신용");
    case 3: return QStringLiteral("송금");
    case 4: return QStringLiteral("수금");
    case 5: return QStringLiteral("카드");
    case 8: return QStringLiteral("선불카드");
    case 9: return QStringLiteral("착불카드");
    case 10: return QStringLiteral("적립금");
    case 11: return QStringLiteral("현금카드");
    case 12: return QStringLiteral("미수");
    default: return QString();
    }
}
