#include "dispatch/CRecordRiderFind.h"

#include "controls/CMessageRecordItemPdaType.h"
#include "controls/CMessageRecordItemState.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {

QString TimeOrDash(const QDateTime& t, bool reached)
{
    return reached && t.isValid() && t.date().year() > 1900 ? t.toString(QStringLiteral("HH:mm")) : QStringLiteral("-");
}

} // namespace

CRecordDispatchOrder::CRecordDispatchOrder(const CObjOrder& o, const CPloverDoc& doc) : m_nOrderID(o.m_nOrderID)
{
    QString company;
    const auto c = doc.m_mapAllCompany.find(o.m_nCompanyID);
    if (c != doc.m_mapAllCompany.end())
        company = c->second->m_strName;
    QString rider;
    const auto r = doc.m_mapRider.find(o.m_nRiderID);
    if (r != doc.m_mapRider.end())
        rider = QStringLiteral("%1-%2").arg(r->second->m_nRiderNo).arg(r->second->m_strName);
    const bool reserved = o.m_dtReserve.date().year() > 1900;
    AddItem(new CReportRecordItemText(o.m_dtRegister.toString(QStringLiteral("MM-dd"))));
    AddItem(new CReportRecordItemNumber(o.m_nOrderID));
    AddItem(new CReportRecordItemText(company));
    AddItem(new CMessageRecordItemState(o.m_nState, o.m_dtRegister, 0, 0));
    AddItem(new CReportRecordItemText(o.m_strStartPlace));
    AddItem(new CReportRecordItemText(o.m_strDestPlace));
    AddItem(new CReportRecordItemText(rider));
    AddItem(new CReportRecordItemText(FormatMoney(o.m_nTotalFare)));
    AddItem(new CReportRecordItemText(reserved ? o.m_dtReserve.toString(QStringLiteral("HH:mm")) : QString()));
    AddItem(new CReportRecordItemText(o.m_strReceiver));
}

CRecordRiderDistance::CRecordRiderDistance(int riderID, int companyID, const QString& companyName,
                                           const QString& name, int riderNo, const QString& phone, int distance,
                                           int state, int handsetKind)
    : m_nRiderID(riderID), m_nCompanyID(companyID), m_nDistance(distance)
{
    AddItem(new CReportRecordItemText(companyName));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemNumber(riderNo));
    AddItem(new CReportRecordItemText(FormatPhone(phone)));
    AddItem(new CMessageRecordItemPdaType(handsetKind));
    AddItem(new CReportRecordItemNumber(distance / 1000.0, QStringLiteral("%.1f")));
    AddItem(new CReportRecordItemNumber(state));
}

CRecordRiderBaecha::CRecordRiderBaecha(const CObjSmplOrder& o)
{
    AddItem(new CMessageRecordItemState(o.m_nState, o.m_dtRun, 0, 0));
    AddItem(new CReportRecordItemText(TimeOrDash(o.m_dtRun, true)));
    AddItem(new CReportRecordItemText(TimeOrDash(o.m_dtPickup, o.m_nState >= 5)));
    AddItem(new CReportRecordItemText(TimeOrDash(o.m_dtComplete, o.m_nState >= 6)));
    AddItem(new CReportRecordItemText(o.m_strStartPlace));
    AddItem(new CReportRecordItemText(o.m_strDestPlace));
    AddItem(new CReportRecordItemText(FormatMoney(o.m_nTotalFare)));
}

CRecordRiderBaecha::CRecordRiderBaecha(int count, int total)
{
    for (int i = 0; i < 7; ++i)
        AddItem(new CReportRecordItemText(QString()));
    SetTotal(count, total);
}

void CRecordRiderBaecha::SetTotal(int count, int total)
{
    SetItem(0, new CReportRecordItemText(QStringLiteral("합 계")));
    SetItem(2, new CReportRecordItemText(FormatMoney(count) + QStringLiteral("건")));
    SetItem(6, new CReportRecordItemText(total > 0 ? FormatMoney(total) : QStringLiteral("-")));
}
