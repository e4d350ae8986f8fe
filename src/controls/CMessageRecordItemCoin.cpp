/*
 * Turns a ledger code into its caption and passes both to the base's code cell at construction,
 * then applies the priority rule. Codes without a caption, such as 6 to 8, keep their number and
 * show empty text.
 */
#include "controls/CMessageRecordItemCoin.h"

CMessageRecordItemCoin::CMessageRecordItemCoin(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

QString CMessageRecordItemCoin::CaptionOf(int code)
{
    switch (code) {
    case 0: return QStringLiteral("현금");
    case 1: return QStringLiteral("송금");
    case 2: return QStringLiteral("입금");
    case 3: return QStringLiteral("신용");
    case 4: return QStringLiteral("오더");
    case 5: return QStringLiteral("콜비이전");
    case 9: return QStringLiteral("출금");
    case 10: return QStringLiteral("적립금");
    case 11: return QStringLiteral("현금카드");
    case 12: return QStringLiteral("미수");
    default: return QString();
    }
}
