/*
 * Turns one received shared order into a row of fifteen cells. The constructor first looks up the
 * rider and the sharing company in the document, then adds the cells from left to right, so the
 * order of the AddItem calls is the column order. Time filtering and the vehicle code are borrowed
 * from CRecordReportSendShare, which keeps both share reports alike.
 */
#include "reports/CRecordReportReceiveShare.h"

#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/DocLookup.h"
#include "controls/RowColours.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "reports/CRecordReportSendShare.h"

CRecordReportReceiveShare::CRecordReportReceiveShare(const COfficeService::tagReceiveShareRow& r,
                                                     const CPloverDoc* doc)
{
    const QString none = QStringLiteral("-");
    const auto reached = &CRecordReportSendShare::Reached;
    // Without a document, or with a rider ID of 0 or less, there is no lookup and the rider stays
    // null; the cells below must allow for that.
    const CObjRider* rider = doc && r.nRiderID > 0 ? FindInMap(doc->m_mapRider, r.nRiderID) : nullptr;
    const CObjCompany* sharer = doc ? FindInMap(doc->m_mapAllCompany, r.nShareCompanyID) : nullptr;

    // The rider number is a number cell, but a missing rider gives a text cell with "-", so this
    // column can hold two cell types.
    if (rider)
        AddItem(new CReportRecordItemNumber(rider->m_nRiderNo));
    else
        AddItem(new CReportRecordItemText(none));
    AddItem(new CMessageRecordItemDate(reached(r.dtBaecha), QStringLiteral("%Y/%m/%d")));
    AddItem(new CReportRecordItemText(rider ? rider->m_strName : none));
    // An unknown sharing company leaves its name and telephone empty, unlike the rider cells,
    // which show "-".
    AddItem(new CReportRecordItemText(sharer ? sharer->m_strName : QString()));
    AddItem(new CReportRecordItemText(sharer ? sharer->m_strTel : QString()));
    AddItem(new CMessageRecordItemState(r.nState, QDateTime::currentDateTime(), 0, 0));
    AddItem(new CReportRecordItemText(r.strStart));
    AddItem(new CReportRecordItemText(r.strDest));
    AddItem(new CReportRecordItemText(FormatMoney(r.nFare)));
    // The same time as in the second cell, here with the clock time; both stay empty if it was not
    // reached.
    AddItem(new CMessageRecordItemDate(reached(r.dtBaecha), QStringLiteral("%m/%d %H:%M:%S")));
    AddItem(new CMessageRecordItemDate(reached(r.dtPickup), QStringLiteral("%H:%M:%S")));
    AddItem(new CMessageRecordItemDate(reached(r.dtComplete), QStringLiteral("%H:%M:%S")));
    AddItem(new CMessageRecordItemPayType(r.nPayKind, 1));
    AddItem(new CReportRecordItemText(r.nRoundTrip == 1 ? QStringLiteral("왕복") : none));
    AddItem(new CMessageRecordItemCarType(CRecordReportSendShare::VehicleCode(r.nCarKind, r.nCarSubA, r.nCarSubB),
                                          0, 0, 1));
}

void CRecordReportReceiveShare::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
