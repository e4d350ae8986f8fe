/*
 * Maps an audience code to its caption, at construction and again in SetValue. Both set code and
 * caption together before applying the priority rule; codes outside 0 to 3 get empty text.
 */
#include "controls/CMessageRecordItemMType.h"

CMessageRecordItemMType::CMessageRecordItemMType(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

void CMessageRecordItemMType::SetValue(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

QString CMessageRecordItemMType::CaptionOf(int code)
{
    switch (code) {
    case 0: return QStringLiteral("전체그룹");
    case 1: return QStringLiteral("회사공지");
    case 2: return QStringLiteral("전체기사");
    case 3: return QStringLiteral("소속기사");
    default: return QString();
    }
}
