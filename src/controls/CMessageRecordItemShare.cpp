/*
 * Captions an order's share code, with a partner flag that overrides it. SetValue passes code and
 * caption on together, GetCaption returns the stored text, and a storing exchange rebuilds that
 * text from the label table.
 */
#include "controls/CMessageRecordItemShare.h"

#include "core/LabelTables.h"
#include "platform/CReportPropExchange.h"

namespace {
const QString& PartnerCaption()
{
    // Built once and kept for the program's life, so the returned reference stays valid.
    static const QString text = QStringLiteral("플사");
    return text;
}
} // namespace

CMessageRecordItemShare::CMessageRecordItemShare(int shareCode, int partnerFlag) : m_nPartnerFlag(partnerFlag)
{
    SetValue(shareCode, partnerFlag);
}

QString CMessageRecordItemShare::ShareCaption(int shareCode, int partnerFlag)
{
    // The flag hides the code: share code 2 with flag 1 reads "플사", not "그룹".
    if (partnerFlag > 0)
        return PartnerCaption();
    switch (shareCode) {
    // Code 0 stays blank and does not fall to "기타" as unknown codes do.
    case 0: return QString();
    case 1: return QStringLiteral("전체");
    case 2: return QStringLiteral("그룹");
    case 3: return QStringLiteral("패스");
    case 4: return QStringLiteral("\u24E2패스");
    case 5: return QStringLiteral("연합");
    case 6: return QStringLiteral("내부");
    default: return QStringLiteral("기타");
    }
}

void CMessageRecordItemShare::SetValue(int shareCode, int partnerFlag)
{
    SetCode(shareCode, ShareCaption(shareCode, partnerFlag));
    ApplyPriorityRule();
}

QString CMessageRecordItemShare::GetCaption(const CReportColumn*) const
{
    return m_strCodeCaption;
}

// Loading returns at once and leaves the cell as it is.
void CMessageRecordItemShare::DoPropExchange(CReportPropExchange* pPX)
{
    // Exchanges nothing; storing names the code by the label table.
    if (!pPX->IsStoring())
        return;
    // The partner caption takes precedence here as well, before the table is consulted.
    if (m_nPartnerFlag > 0)
        m_strCodeCaption = PartnerCaption();
    else
        m_strCodeCaption = ShareKindNames.contains(m_nCode) ? ShareKindNames[m_nCode] : QStringLiteral("기타");
    // The share code itself serves as the icon index.
    SetIconIndex(m_nCode);
    ApplyPriorityRule();
}
