/*
 * Maps handset codes to captions at construction. An unknown code still reaches SetCode unchanged,
 * so 7 and 8 both read "기타" but remain different codes.
 */
#include "controls/CMessageRecordItemPdaType.h"

CMessageRecordItemPdaType::CMessageRecordItemPdaType(int code)
{
    SetCode(code, CaptionOf(code));
    ApplyPriorityRule();
}

QString CMessageRecordItemPdaType::CaptionOf(int code)
{
    switch (code) {
    case 0: return QStringLiteral("PPC");
    case 1: return QStringLiteral("옴니아");
    case 2: return QStringLiteral("안드로이드");
    case 3: return QStringLiteral("자티KTF");
    case 4: return QStringLiteral("자티LFT");
    case 5: return QStringLiteral("BUL");
    case 6: return QStringLiteral("LPH");
    default: return QStringLiteral("기타");
    }
}
