/*
 * Shows a rider from one of two sources: the rider object in the document's map, or texts packed
 * into the row for one particular company code. Construction and SetRider unpack those texts and
 * take icon and priorities from the map; GetCaption then decides at each redraw which source
 * supplies the caption and tooltip. The cell keeps the id and texts but no rider pointer.
 */
#include "controls/CMessageRecordItemRider.h"

#include "controls/CCellSources.h"
#include "controls/CellCompanyRules.h"
#include "controls/DocLookup.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/TextHelpers.h"

namespace {
constexpr int kVehicleIconBase = 32; // vehicle icons 32 to 37
constexpr int kFlagIconNew = 37;     // icon flag at construction
constexpr int kFlagIconSet = 52;     // icon flag through SetRider

// Text before and after the first '/'; without one, all of it and nothing.
void SplitAtSlash(const QString& text, QString* before, QString* after)
{
    // Only the first slash splits: "a/b/c" gives "a" and "b/c".
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) {
        *before = text;
        // Emptied so that a cell being reused does not keep the second part of its previous text.
        after->clear();
        return;
    }
    *before = text.left(slash);
    *after = text.mid(slash + 1);
}
} // namespace

CMessageRecordItemRider::CMessageRecordItemRider(int riderId, int companyCode, const QString& name,
                                                 const QString& phone, const QString& affiliation,
                                                 int iconFlag)
    : m_nRiderID(riderId), m_nCompanyCode(companyCode), m_strName(name), m_strTerminal(phone)
{
    // Here the phone text decides whether any packed text is read. Otherwise the initial values
    // stand: the whole phone text as terminal and the name as passed.
    if (companyCode == kPackedRiderCompanyCode && !phone.isEmpty()) {
        SplitPhone(phone);
        SplitAffiliation(affiliation);
        if (!name.isEmpty())
            ReadName(name);
    }
    // Construction only searches the map; a rider missing from it is not loaded here, unlike in
    // SetRider.
    const CObjRider* rider = FindRider(riderId);
    if (rider && riderId != 0) {
        // A set flag hides the vehicle: car type 2 gives icon 34 with flag 0 and icon 37
        // otherwise.
        SetIconIndex(iconFlag != 0 ? kFlagIconNew : kVehicleIconBase + rider->m_nCarType);
        // Rows order and group by the rider's number, not by the id or the name.
        SetGroupPriority(rider->m_nRiderNo);
        SetSortPriority(GetGroupPriority());
    }
}

// Points an existing cell at another rider, loading that rider if the map lacks it.
void CMessageRecordItemRider::SetRider(int riderId, int companyCode, const QString& name,
                                       const QString& phone, const QString& affiliation, int iconFlag)
{
    m_nRiderID = riderId;
    m_nCompanyCode = companyCode;
    const bool packed = companyCode == kPackedRiderCompanyCode;
    if (packed && !phone.isEmpty())
        SplitPhone(phone);
    // Each text is tested on its own here, whereas the constructor makes the phone a condition for
    // all of them.
    if (packed && !affiliation.isEmpty())
        SplitAffiliation(affiliation);
    if (packed && !name.isEmpty())
        ReadName(name);

    const CObjRider* rider = FindRider(riderId);
    // Rider 0 is "no rider": nothing to load.
    if (!rider && riderId != 0) {
        // Loading goes through the shared sources and hands nothing back here, so the map has to
        // be searched again.
        CCellSources::Current().LoadRider(riderId);
        rider = FindRider(riderId);
    }
    // Loading may not bring the rider in, so the pointer is tested again before use.
    if (riderId == 0 || !rider) {
        SetIconIndex(-1); // the priorities stay: the row keeps its place
        return;
    }
    SetIconIndex(iconFlag != 0 ? kFlagIconSet : kVehicleIconBase + rider->m_nCarType);
    SetGroupPriority(rider->m_nRiderNo);
    SetSortPriority(GetGroupPriority());
}

void CMessageRecordItemRider::SplitPhone(const QString& phone)
{
    // The terminal number stands before the slash, the contact number after it.
    SplitAtSlash(phone, &m_strTerminal, &m_strContact);
}

void CMessageRecordItemRider::SplitAffiliation(const QString& affiliation)
{
    // The affiliation's name stands before the slash, its phone after it.
    SplitAtSlash(affiliation, &m_strAffiliation, &m_strAffiliationPhone);
}

void CMessageRecordItemRider::ReadName(const QString& name)
{
    // "7-기사B[3]": number 7, name 기사B. Without "-" the text is the name.
    m_strName = name;
    // Reset first, so a name without a dash does not keep the number of the previous one.
    m_nRiderNo = 0;
    const qsizetype dash = name.indexOf(u'-');
    if (dash < 0)
        return;
    m_nRiderNo = ParseMoney(name.left(dash));
    // The search starts at the dash, so a bracket in front of it is ignored.
    const qsizetype bracket = name.indexOf(u'[', dash);
    // In "7-기사B[3]" the dash is at 1 and the bracket at 5, so 5 - 1 - 1 = 3 characters remain,
    // "기사B".
    m_strName = bracket < 0 ? name.mid(dash + 1) : name.mid(dash + 1, bracket - dash - 1);
}

const CObjRider* CMessageRecordItemRider::FindRider(int riderId)
{
    const CPloverDoc* doc = CCellSources::Current().GetDocument();
    // Null stands both for no document and for an unknown id, so callers need one test.
    return doc ? FindInMap(doc->m_mapRider, riderId) : nullptr;
}

QString CMessageRecordItemRider::GetCaption(const CReportColumn*) const
{
    const CPloverDoc* doc = CCellSources::Current().GetDocument();
    // A rider found here implies a document, which is why later steps use doc without testing it
    // again once rider is set.
    const CObjRider* rider = doc ? FindInMap(doc->m_mapRider, m_nRiderID) : nullptr;
    QString markG, markI;
    // The marks come from the separate map of active riders; a rider absent from it gets neither.
    if (const CObjRider* active = doc ? FindInMap(doc->m_mapActiveRider, m_nRiderID) : nullptr) {
        if (active->m_nPosX > 0)
            markG = QStringLiteral("G");
        if (active->m_bKindFlag == 0 && active->m_bKindFlag2 == 0)
            markI = QStringLiteral("I");
    }
    const bool packed = m_nCompanyCode == kPackedRiderCompanyCode;
    // The row's own texts win only when the company code is the packed one and a terminal text is
    // present.
    const bool fromObject = m_strTerminal.isEmpty() || !packed;

    // The tooltip follows the document at every redraw; cells are never const objects.
    auto* self = const_cast<CMessageRecordItemRider*>(this);
    const CObjCompany* company = rider ? FindInMap(doc->m_mapAllCompany, rider->m_nCompanyID) : nullptr;
    // The full tooltip needs the company too; without it the row's texts are tried next, then the
    // "no information" text.
    if (rider && m_nRiderID > 0 && company && fromObject) {
        // All nine texts go in through one arg call, which fills the places in a single pass, so a
        // "%2" inside a name is not taken for a place. The two counts need a template of their
        // own.
        self->SetTooltip(QStringLiteral("소속사 : %1\r\n사   번 : %2\r\n이   름 : %3%4%5\r\n연락처 : %6\r\n"
                                        "단말기 : %7\r\n소속전화 : %8\r\n소속캔슬 : %9\r\n")
                             .arg(company->m_strName, QString::number(rider->m_nRiderNo), markI, markG,
                                  rider->m_strName, FormatPhone(rider->m_strPhone),
                                  FormatPhone(rider->m_strPdaPhone), FormatPhone(company->m_strTel),
                                  FormatPhone(company->m_strCancelTel))
                         + QStringLiteral("친절등록 : %1회\r\n불친절등록 : %2회")
                               .arg(rider->m_nKindCount)
                               .arg(rider->m_nUnkindCount));
    } else if (m_nRiderID > 0 && !m_strTerminal.isEmpty()) {
        // Also reached without packed data, when rider or company is missing but a phone text was
        // given.
        self->SetTooltip(QStringLiteral("소속사 : %1\r\n사   번 : %2\r\n이   름 : %3\r\n연락처 : %4\r\n"
                                        "단말기 : %5\r\n소속전화 : %6")
                             .arg(m_strAffiliation, QString::number(m_nRiderNo), m_strName,
                                  FormatPhone(m_strContact), FormatPhone(m_strTerminal),
                                  FormatPhone(m_strAffiliationPhone)));
    } else {
        self->SetTooltip(m_nRiderID != 0 ? QStringLiteral("기사정보없음") : QString());
    }

    // Tested ahead of the packed caption, so a positive id missing from the map reads as deleted
    // even if the row carries texts. Negative ids pass on.
    if (!rider && m_nRiderID >= 1)
        return QStringLiteral("(삭제)");
    if (m_nRiderID == 0)
        return QString();
    if ((rider && m_strTerminal.isEmpty()) || !packed) {
        // A negative id whose rider is missing has nothing to show.
        if (!rider)
            return QString();
        // Riders of a company outside our own map get a leading mark: number 7 with both marks
        // reads "◆7-IG기사B", and without the "◆" for an own company.
        const bool own = FindInMap(doc->m_mapOurCompany, rider->m_nCompanyID) != nullptr;
        return (own ? QString() : QStringLiteral("◆"))
               + QStringLiteral("%1-%2%3%4").arg(QString::number(rider->m_nRiderNo), markI, markG, rider->m_strName);
    }
    // Built from the row's texts alone and marked without a company lookup: 7, 기사B and 본사 give
    // "◆7-기사B(본사)".
    return QStringLiteral("◆%1-%2(%3)").arg(QString::number(m_nRiderNo), m_strName, m_strAffiliation);
}

void CMessageRecordItemRider::DoPropExchange(CReportPropExchange*)
{
    // Exchanges nothing; the icon and priorities are taken again from the rider map.
    const CObjRider* rider = FindRider(m_nRiderID);
    // Without a rider the present icon and priorities stay.
    if (!rider)
        return;
    // The icon flag is not a member, so the vehicle icon is set whatever the flag was.
    SetIconIndex(kVehicleIconBase + rider->m_nCarType);
    SetGroupPriority(rider->m_nRiderNo);
    SetSortPriority(GetGroupPriority());
}
