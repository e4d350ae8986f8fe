/*
 * Shows a tracked rider with an icon for the tracking state. The constructor reads icon and
 * priorities from the rider it is given but keeps only the id; caption, tooltip and property
 * exchange look the rider up again in the document's map. The icon is not refreshed by a redraw,
 * only at construction, in the exchange or by a direct change.
 */
#include "controls/CMessageRecordItemRiderDetect.h"

#include "controls/CCellSources.h"
#include "controls/DocLookup.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/TextHelpers.h"

CMessageRecordItemRiderDetect::CMessageRecordItemRiderDetect(const CObjRider* pRider)
    : m_nRiderID(pRider ? pRider->m_nRiderID : 0)
{
    // A null rider became id 0 above, so this return also guards the dereferences below.
    if (m_nRiderID == 0)
        return;
    SetIconIndex(TrackingIcon(*pRider));
    SetGroupPriority(pRider->m_nRiderNo);
    SetSortPriority(GetGroupPriority());
}

int CMessageRecordItemRiderDetect::TrackingIcon(const CObjRider& rider)
{
    const bool ownCentre = rider.m_nCenterCode == CCellSources::Current().GetCenterCode();
    // Position outranks connection: an own-centre rider with a position gets 4 even when not
    // connected.
    if (rider.m_nPosX > 0)
        return ownCentre ? 4 : 5;
    if (rider.m_bConnected != 0)
        return ownCentre ? 1 : 3;
    return ownCentre ? 0 : 2;
}

QString CMessageRecordItemRiderDetect::GetCaption(const CReportColumn*) const
{
    const CPloverDoc* doc = CCellSources::Current().GetDocument();
    const CObjRider* rider = doc ? FindInMap(doc->m_mapRider, m_nRiderID) : nullptr;
    // Each lookup depends on the one before, so a missing document or rider leaves the company
    // null too.
    const CObjCompany* company = rider ? FindInMap(doc->m_mapAllCompany, rider->m_nCompanyID) : nullptr;

    // The tooltip follows the document at every redraw; cells are never const objects.
    auto* self = const_cast<CMessageRecordItemRiderDetect*>(this);
    // The tooltip needs the company but the caption does not: a rider whose company is missing
    // still shows number and name, over the "기사정보없음" tooltip.
    if (rider && m_nRiderID > 0 && company) {
        self->SetTooltip(QStringLiteral("소속사 : %1\r\n사   번 : %2\r\n이   름 : %3\r\n연락처 : %4\r\n"
                                        "단말기 : %5\r\n소속전화 : %6\r\n소속캔슬 : %7")
                             .arg(company->m_strName, QString::number(rider->m_nRiderNo), rider->m_strName,
                                  FormatPhone(rider->m_strPhone), FormatPhone(rider->m_strPdaPhone),
                                  FormatPhone(company->m_strTel), FormatPhone(company->m_strCancelTel)));
    } else {
        self->SetTooltip(m_nRiderID != 0 ? QStringLiteral("기사정보없음") : QString());
    }

    if (!rider && m_nRiderID >= 1)
        return QStringLiteral("(삭제)");
    // Negative ids without a rider end here with empty text; positive ones were marked deleted
    // above.
    if (m_nRiderID == 0 || !rider)
        return QString();
    // The rider came from doc, so doc is not null here.
    const bool own = FindInMap(doc->m_mapOurCompany, rider->m_nCompanyID) != nullptr;
    return (own ? QString() : QStringLiteral("◆"))
           + QStringLiteral("%1-%2").arg(QString::number(rider->m_nRiderNo), rider->m_strName);
}

void CMessageRecordItemRiderDetect::DoPropExchange(CReportPropExchange*)
{
    // Exchanges nothing; the icon and priorities are taken again from the rider map.
    const CPloverDoc* doc = CCellSources::Current().GetDocument();
    const CObjRider* rider = doc ? FindInMap(doc->m_mapRider, m_nRiderID) : nullptr;
    // With no rider to read, the present icon and priorities stay.
    if (!rider || m_nRiderID == 0)
        return;
    SetIconIndex(TrackingIcon(*rider));
    SetGroupPriority(rider->m_nRiderNo);
    SetSortPriority(GetGroupPriority());
}
