/*
 * Turns one registration into a seven-cell row and picks its background from who registered it and
 * its state. The constructor looks up the company names and the own-company flag once, through the
 * document that CCellSources supplies. GetItemMetrics uses only the stored flag and state, so a
 * later change in the document does not recolour an existing row.
 */
#include "riders/CRecordKindRider.h"

#include "controls/CCellSources.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/DocLookup.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

namespace {
QString CompanyName(const CPloverDoc* doc, int companyID)
{
    // Without a document, or for a company that is not in the map, the name is blank.
    const CObjCompany* company = doc ? FindInMap(doc->m_mapAllCompany, companyID) : nullptr;
    return company ? company->m_strName : QString();
}
} // namespace

CRecordKindRider::CRecordKindRider(int regID, const QDateTime& registered, int riderID, int regCompany,
                                   const QString& regOperator, const QString& reason, int state)
    : m_nRegID(regID), m_nState(state), m_nRegCompany(regCompany), m_nRiderID(riderID)
{
    const CPloverDoc* doc = CCellSources::Current().GetDocument();
    // The conditional binds last: without a document the flag is 0 and the row takes the colours
    // of another company.
    m_bOwnCompany = doc && doc->IsOwnCompany(regCompany) ? 1 : 0;
    const CObjRider* rider = doc ? FindInMap(doc->m_mapRider, riderID) : nullptr;

    AddItem(new CMessageRecordItemDate(registered, QStringLiteral("%Y/%m/%d")));
    AddItem(new CReportRecordItemText(rider ? CompanyName(doc, rider->m_nCompanyID) : QString()));
    AddItem(new CMessageRecordItemRider(riderID, 0, QString(), QString(), QString(), 0));
    AddItem(new CReportRecordItemText(CompanyName(doc, regCompany)));
    AddItem(new CReportRecordItemText(regOperator));
    AddItem(new CReportRecordItemText(reason));
    AddItem(new CReportRecordItemText(StateText(state)));
}

QString CRecordKindRider::StateText(int state)
{
    switch (state) {
    case -1: return QStringLiteral("취소");
    case 0: return QStringLiteral("사용");
    default: return QString();
    }
}

QColor CRecordKindRider::Background(bool ownCompany, int state)
{
    switch (state) {
    case -1:
    // State 1 shares the shade of a cancelled registration, while StateText gives it no text.
    case 1: return ownCompany ? QColor(180, 210, 245) : QColor(245, 210, 180);
    case 0: return ownCompany ? QColor(205, 220, 245) : QColor(245, 220, 205);
    default: return QColor();
    }
}

void CRecordKindRider::GetItemMetrics(CReportDrawArgs*, CReportItemMetrics* pItemMetrics)
{
    const QColor back = Background(m_bOwnCompany != 0, m_nState);
    // A state other than -1, 0 and 1 gives an invalid colour, and the background already in the
    // metrics stays.
    if (back.isValid())
        pItemMetrics->clrBackground = back;
}
