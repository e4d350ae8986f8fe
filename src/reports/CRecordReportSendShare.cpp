/*
 * Turns one shared order that was sent out into a row of sixteen cells. The constructor follows a
 * chain through the document, from rider to his company to its head office, and a break at one
 * link leaves the later ones null. The cells are then added in column order, with "-" where the
 * chain gave nothing. VehicleCode and Reached are static helpers that the receive-share row uses
 * as well.
 */
#include "reports/CRecordReportSendShare.h"

#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/DocLookup.h"
#include "controls/RowColours.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {
const QString kNone = QStringLiteral("-");
}

int CRecordReportSendShare::VehicleCode(int kind, int subA, int subB)
{
    // subA wins over subB: kind 2 with subA 3 and subB 4 gives 23, with subA 0 and subB 4 gives
    // 24, and with both 0 stays 2.
    if (subA >= 1)
        return kind * 10 + subA;
    if (subB >= 1)
        return kind * 10 + subB;
    return kind;
}

QDateTime CRecordReportSendShare::Reached(const QDateTime& at)
{
    // An invalid QDateTime stands for the empty cell; other times pass through unchanged.
    return IsNoDate(at) ? QDateTime() : at;
}

CRecordReportSendShare::CRecordReportSendShare(const COfficeService::tagSendShareRow& r, const CPloverDoc* doc,
                                               int companyCode)
{
    // Each lookup runs only if the one before it succeeded, so a head office that was found
    // implies a rider, a company and a document.
    const CObjRider* rider = doc && r.nRiderID > 0 ? FindInMap(doc->m_mapRider, r.nRiderID) : nullptr;
    const CObjCompany* company = rider ? FindInMap(doc->m_mapAllCompany, rider->m_nCompanyID) : nullptr;
    const CObjCompany* head = company ? FindInMap(doc->m_mapAllCompany, company->m_nParentCode) : nullptr;

    if (rider)
        AddItem(new CReportRecordItemNumber(rider->m_nRiderNo));
    else
        AddItem(new CReportRecordItemText(kNone));
    AddItem(new CMessageRecordItemDate(r.dtOrder, QStringLiteral("%Y/%m/%d")));
    QString name = kNone;
    if (rider) {
        // With companyCode 7, a rider under head office 7 shows his plain name and one under 9
        // gets the mark. A head office that was not found counts as foreign, so he is marked too.
        const bool own = head && head->m_nCompanyID == companyCode;
        name = own ? rider->m_strName : QStringLiteral("◆") + rider->m_strName;
    }
    AddItem(new CReportRecordItemText(name));
    // A rider whose company or head office the document lacks: "-" as for no rider.
    AddItem(new CReportRecordItemText(head ? head->m_strName : kNone));
    // The telephone is that of the rider's own company, while the name before it is the head
    // office's; without a head office both show "-".
    AddItem(new CReportRecordItemText(company && head ? company->m_strTel : kNone));
    AddItem(new CMessageRecordItemState(r.nState, QDateTime::currentDateTime(), 0, 0));
    AddItem(new CReportRecordItemText(r.strCustomer));
    AddItem(new CReportRecordItemText(r.strStart));
    AddItem(new CReportRecordItemText(r.strDest));
    AddItem(new CReportRecordItemText(FormatMoney(r.nFare)));
    AddItem(new CMessageRecordItemDate(Reached(r.dtBaecha), QStringLiteral("%m/%d %H:%M:%S")));
    AddItem(new CMessageRecordItemDate(Reached(r.dtPickup), QStringLiteral("%H:%M:%S")));
    AddItem(new CMessageRecordItemDate(Reached(r.dtComplete), QStringLiteral("%H:%M:%S")));
    AddItem(new CMessageRecordItemPayType(r.nPayKind, 1));
    AddItem(new CReportRecordItemText(r.nRoundTrip == 1 ? QStringLiteral("왕복") : kNone));
    AddItem(new CMessageRecordItemCarType(VehicleCode(r.nCarKind, r.nCarSubA, r.nCarSubB), 0, 0, 1));
}

void CRecordReportSendShare::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
