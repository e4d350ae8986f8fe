/*
 * Resolves a company id to its name in the document's map at each caption request, so a changed
 * map entry shows without touching the cell. The same call rewrites the tooltip on every path,
 * which keeps an earlier company's numbers from staying behind.
 */
#include "controls/CMessageRecordItemCompany.h"

#include "controls/CCellSources.h"
#include "controls/DocLookup.h"
#include "core/CObjCompany.h"
#include "core/TextHelpers.h"

CMessageRecordItemCompany::CMessageRecordItemCompany(int companyId, int showParent)
    : m_nCompanyID(companyId), m_nShowParent(showParent)
{
}

QString CMessageRecordItemCompany::GetCaption(const CReportColumn*) const
{
    // The tooltip follows the document at every redraw; cells are never const objects.
    auto* self = const_cast<CMessageRecordItemCompany*>(this);
    // Answered before the lookup, so the totals row needs no document.
    if (m_nCompanyID == 0) {
        self->SetTooltip(QString());
        return QStringLiteral("합 계");
    }
    const CPloverDoc* doc = CCellSources::Current().GetDocument();
    const CObjCompany* company = doc ? FindInMap(doc->m_mapAllCompany, m_nCompanyID) : nullptr;
    // A missing document and an id absent from the map both end here.
    if (!company) {
        self->SetTooltip(QStringLiteral("-"));
        return QString();
    }
    self->SetTooltip(QStringLiteral("회사명 : %1\r\n대표번호 : %2\r\n캔슬번호 : %3\r\nFAX번호 : %4")
                         .arg(company->m_strName, FormatPhone(company->m_strTel),
                              FormatPhone(company->m_strCancelTel), FormatPhone(company->m_strFax)));
    return company->m_strName;
}

void CMessageRecordItemCompany::DoPropExchange(CReportPropExchange*)
{
    // Exchanges nothing.
}
