/*
 * Fills one cell either with an icon or with a payment caption, chosen by the kind. Construction
 * and later changes both run through SetValue, which sets the icon, code and caption together;
 * another kind gets neither icon nor text.
 */
#include "controls/CMessageRecordItemHomeIcons.h"

namespace {
constexpr int kFlagIcon = 44;
}

CMessageRecordItemHomeIcons::CMessageRecordItemHomeIcons(int kind, int value, int flag)
{
    SetValue(kind, value, flag);
}

void CMessageRecordItemHomeIcons::SetValue(int kind, int value, int flag)
{
    m_nKind = kind;
    QString caption;
    // Set on every call, so going from value 1 to 0 replaces icon 44 with -1.
    SetIconIndex(kind == kKindIcon && value != 0 ? kFlagIcon : -1);
    if (kind == kKindPayment) {
        caption = PaymentCaption(value);
        // Value 5 with flag 1 reads "카드(수무)".
        if (flag != 0)
            caption += QStringLiteral("(수무)");
    }
    SetCode(value, caption);
    ApplyPriorityRule();
}

QString CMessageRecordItemHomeIcons::GetCaption(const CReportColumn*) const
{
    return m_strCodeCaption;
}

QString CMessageRecordItemHomeIcons::PaymentCaption(int value)
{
    // Several codes share a caption (2 and 20, 3 and 30, 6 and 31), so the text does not identify
    // the code.
    switch (value) {
    case 1: return QStringLiteral("착불");
    case 2: return QStringLiteral("신용");
    case 3: return QStringLiteral("송금");
    case 4: return QStringLiteral("수금");
    case 5: return QStringLiteral("카드");
    case 6: return QStringLiteral("기사송금");
    case 8: return QStringLiteral("선불카드");
    case 9: return QStringLiteral("착불카드");
    case 10: return QStringLiteral("적립금");
    case 11: return QStringLiteral("현금카드");
    case 12: return QStringLiteral("미수");
    case 20: return QStringLiteral("신용");
    case 21: return QStringLiteral("전자");
    case 22: return QStringLiteral("장부");
    case 30: return QStringLiteral("송금");
    case 31: return QStringLiteral("기사송금");
    default: return QString();
    }
}
