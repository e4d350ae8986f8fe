/*
 * Holds a code and its caption, which derived cells set together through SetCode. Cells ranked by
 * code call ApplyPriorityRule afterwards; the others skip it.
 */
#include "controls/CMessageRecordItemCode.h"

#include "platform/CReportPropExchange.h"

QString CMessageRecordItemCode::GetCaption(const CReportColumn*) const
{
    return m_strCodeCaption;
}

// Returns a function-local static, so the reference stays valid after the call.
const QString& CMessageRecordItemCode::TextYes()
{
    static const QString text = QStringLiteral("Y");
    return text;
}

const QString& CMessageRecordItemCode::TextDash()
{
    static const QString text = QStringLiteral("-");
    return text;
}

void CMessageRecordItemCode::SetCode(int code, const QString& caption)
{
    FreezeCodePriority(); // a rule applied keeps the code it was applied to
    m_nCode = code;
    m_strCodeCaption = caption;
}

void CMessageRecordItemCode::ApplyPriorityRule()
{
    UseCodePriority();
}

// Reads the code as it stands now, which is why SetCode freezes the priority before assigning a
// new one.
int CMessageRecordItemCode::CodePriority() const
{
    return m_nCode;
}

void CMessageRecordItemCode::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItem::DoPropExchange(pPX);
    pPX->Exchange(m_nCode);
    pPX->Exchange(m_strCodeCaption);
}
