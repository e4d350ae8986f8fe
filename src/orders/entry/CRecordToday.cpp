#include "orders/entry/CRecordToday.h"

#include "controls/CMessageRecordItemHomeIcons.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "orders/board/CRecordLog.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {

QString TimeText(const QDateTime& t, const QString& format)
{
    if (!t.isValid() || t == COrderFields::ZeroDateTime() || t.date().year() < 1971)
        return QString();
    return t.toString(format);
}

QString CarText(const CObjOrder& o)
{
    if (o.m_nCarKind >= 6 && o.m_nCarKind <= 11)
        return ItemKindNames[o.m_nCarKind - 5];
    return GetCarTypeName(o.m_nCarKind);
}

QString PaymentText(const CObjOrder& o)
{
    if (o.m_nPayKind == 0)
        return QStringLiteral("선불");
    if (o.m_nPayKind == 2)
        return CMessageRecordItemHomeIcons::PaymentCaption(20 + o.m_nCreditKind);
    return CMessageRecordItemHomeIcons::PaymentCaption(o.m_nPayKind);
}

} // namespace

CRecordToday::CRecordToday(const CObjOrder& order, const CPloverDoc* doc)
    : CRecordToday(order, doc, QStringLiteral("HH:mm"))
{
}

CRecordToday::CRecordToday(const CObjOrder& order, const CPloverDoc* doc, const QString& dateFormat)
    : m_nOrderID(order.m_nOrderID)
{
    SetCells(order, doc, dateFormat);
}

void CRecordToday::SetCells(const CObjOrder& o, const CPloverDoc* doc, const QString& dateFormat)
{
    QString company;
    if (doc) {
        for (const auto* map : {&doc->m_mapOurCompany, &doc->m_mapAllCompany}) {
            auto it = map->find(o.m_nCompanyID);
            if (it != map->end() && it->second) {
                company = it->second->m_strName;
                break;
            }
        }
    }
    const QString hm = QStringLiteral("HH:mm");
    AddItem(new CReportRecordItemText(TimeText(o.m_dtRegister, dateFormat)));
    AddItem(new CReportRecordItemNumber(o.m_nOrderID));
    AddItem(new CReportRecordItemText(company));
    AddItem(new CReportRecordItemText(OrderStateNames[o.m_nState]));
    AddItem(new CReportRecordItemText(o.m_strStartName));
    AddItem(new CReportRecordItemText(o.m_strDestName));
    AddItem(new CReportRecordItemText(o.m_strStartPlace));
    AddItem(new CReportRecordItemText(o.m_strDestPlace));
    AddItem(new CReportRecordItemText(CarText(o)));
    AddItem(new CReportRecordItemText(CRecordLog::RiderText(o.m_nRiderID, doc)));
    AddItem(new CReportRecordItemNumber(o.m_nTotalFare, QStringLiteral("%0.f")));
    AddItem(new CReportRecordItemNumber(o.m_nCustomerCharge, QStringLiteral("%0.f")));
    AddItem(new CReportRecordItemText(o.m_nState == 1 ? TimeText(o.m_dtReserve, hm) : QString()));
    AddItem(new CReportRecordItemText(TimeText(o.m_dtBaecha, hm)));
    AddItem(new CReportRecordItemText(TimeText(o.m_dtPickup, hm)));
    AddItem(new CReportRecordItemText(TimeText(o.m_dtComplete, hm)));
    AddItem(new CReportRecordItemText(o.m_strReceiver));
    AddItem(new CReportRecordItemText(PaymentText(o)));
    AddItem(new CReportRecordItemText(o.m_strRemark));
}
