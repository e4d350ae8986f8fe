/*
 * Shows one rider's status as a row whose cells are created once and then rewritten in place. The
 * constructor appends the cells and calls Refresh, which can be repeated after a change. The rider
 * is held by plain pointer and read at each Refresh, while state and time are copies the row took
 * at construction.
 */
#include "mainframe/CRecordPaneRiderInfo.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemRiderDetect.h"
#include "core/CObjRider.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

namespace {
// Cell indexes: the order must match the AddItem calls below, because Refresh casts the cells from
// RegPlace on to text items unchecked.
enum Cell { Check, Rider, RegPlace, Place, Route, Busy, Time, Phone, CellCount };
}

CRecordPaneRiderInfo::CRecordPaneRiderInfo(CObjRider* rider) : CRecordPaneRiderInfo(rider ? rider->m_nOrderState : 2, 0, rider) {}

CRecordPaneRiderInfo::CRecordPaneRiderInfo(int state, int completed, CObjRider* rider)
    : m_pRider(rider), m_nRiderID(rider ? rider->m_nRiderID : 0), m_bCompleted(completed),
      m_dtTime(rider ? rider->m_dtTime1 : QDateTime()), m_nState(state)
{
    AddItem(new CMessageRecordItemBOOL(0, 7, 2));
    AddItem(new CMessageRecordItemRiderDetect(rider));
    for (int i = RegPlace; i < CellCount; ++i)
        AddItem(new CReportRecordItemText(QString()));
    Refresh();
}

QString CRecordPaneRiderInfo::RouteText(const QString& route, int state, bool onDuty)
{
    if (!onDuty)
        return QStringLiteral("-");
    switch (state) {
    case 3: return QStringLiteral("(배)%1").arg(route);
    case 4: return QStringLiteral("(진)%1").arg(route);
    case 5: return QStringLiteral("(픽)%1").arg(route);
    case 6: return QStringLiteral("%1(완)").arg(route);
    default: return QStringLiteral("-");
    }
}

QString CRecordPaneRiderInfo::PlaceText(const CObjRider& rider)
{
    if (!rider.m_nOnDuty)
        return QStringLiteral("퇴근");
    return rider.m_strDong.isEmpty() ? QStringLiteral("출근") : rider.m_strDong;
}

void CRecordPaneRiderInfo::Refresh()
{
    if (auto* check = dynamic_cast<CMessageRecordItemBOOL*>(GetItem(Check)))
        check->SetValue(m_bCheck ? 1 : 0, 7, 2);
    // Without a rider the text cells keep the empty strings they were created with.
    if (!m_pRider)
        return;
    const CObjRider& r = *m_pRider;
    const bool onDuty = r.m_nOnDuty != 0;
    auto text = [this](int cell, const QString& value) {
        static_cast<CReportRecordItemText*>(GetItem(cell))->SetValue(value);
    };
    text(RegPlace, r.m_strRegPlace);
    text(Place, PlaceText(r));
    // The mark follows the row's m_nState, so a new state must be stored there before Refresh can
    // show it.
    text(Route, RouteText(r.m_strOrderText, m_nState, onDuty));
    text(Busy, r.m_nOrderCount > 0 ? QStringLiteral("진행") : QStringLiteral("대기"));
    text(Time, onDuty && m_dtTime.isValid() ? m_dtTime.toString(QStringLiteral("HH:mm")) : QStringLiteral("-"));
    text(Phone, FormatPhone(r.m_strPhone));
}
