/*
 * Gives code 1 its caption at construction; other codes get empty text.
 */
#include "controls/CMessageRecordItemMoveType.h"

CMessageRecordItemMoveType::CMessageRecordItemMoveType(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

QString CMessageRecordItemMoveType::CaptionOf(int code)
{
    switch (code) {
    case 1: return QStringLiteral("왕복");
    default: return QString();
    }
}
