/*
 * Maps a payment kind and a result to a caption, while the code stays 0 whatever the result.
 */
#include "controls/CMessageRecordItemCreditResult.h"

CMessageRecordItemCreditResult::CMessageRecordItemCreditResult(int payKind, int result)
{
    SetCode(0, CaptionOf(payKind, result));
    ApplyPriorityRule();
}

void CMessageRecordItemCreditResult::SetValue(int payKind, int result)
{
    // Replaces the caption alone; the code set at construction stands.
    m_strCodeCaption = CaptionOf(payKind, result);
}

QString CMessageRecordItemCreditResult::CaptionOf(int payKind, int result)
{
    // Kind 5 with result 0 gives "미결제"; kind 2 gives empty text even with result 100.
    if (payKind != 5 && payKind != 8 && payKind != 9)
        return QString();
    switch (result) {
    case 100: return QStringLiteral("결제");
    case 101: return QStringLiteral("실패");
    case 102: return QStringLiteral("취소");
    default: return QStringLiteral("미결제");
    }
}
