#pragma once
// A row of the rider status grid: the tick, the rider, the registered and
// the current place, the progress of the current order, 대기/진행, the time
// of the latest event and the phone; coloured by the state of the current
// order and by the rider's duty.
//
// The row keeps the rider's key, not the rider: it looks the rider up in the
// document's status riders (m_mapPaneRider) whenever it refreshes, so a
// reload of that cache leaves no row pointing at a freed rider, and a rider
// gone from it shows as gone. The constructors and Refresh write the row's
// time back into the rider as its last-event time.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CObjRider;

class CRecordPaneRiderInfo : public CReportRecord {
public:
    enum Cell { CellCheck, CellRider, CellRegPlace, CellPlace, CellProgress, CellBusy, CellTime, CellPhone };

    CRecordPaneRiderInfo() = default;
    // A rider who has no row yet: the current order and the time are worked
    // out from the rider's order list.
    explicit CRecordPaneRiderInfo(CObjRider* rider);
    // The full loads, which have decided the state of the rider's current order.
    CRecordPaneRiderInfo(int orderState, CObjRider* rider);
    // The same, with whether the order that describes the rider is a completed one.
    CRecordPaneRiderInfo(int orderState, int completed, CObjRider* rider);

    // Cells 0 and 2 to 6 again from the rider and the row's members, after
    // the rider, m_nOrderState, m_bChecked or the duty changed. Cells 1 and
    // 7 stay.
    void Refresh();

    // The server took a duty change of the row's rider (state 0 off duty,
    // above 0 on duty; the place text as entered): the rider's places,
    // flags and times at `now`, then the row.
    void ApplyDuty(CObjRider& rider, int state, const QString& place, const QDateTime& now);

    // Undeliverable red; text by the current order's state (3 blue, 4 red,
    // 5 orange); strong blue behind a rider with two or more current orders,
    // light blue behind a rider on duty.
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // The row's rider in the document, or null when the cache no longer has it.
    CObjRider* FindRider() const;
    bool IsRiderGone() const { return m_bGone; }

    // The progress cell of an on-duty rider: "(배)%s", "(진)%s", "(픽)%s",
    // "%s(완)" for states 3 to 6, "-" for any other state.
    static QString ProgressText(const QString& progress, int state);
    // The current place: "퇴근" off duty; on duty the current location, or
    // "출근" when it is empty.
    static QString PlaceText(const CObjRider& rider);
    // No time: unset, or day 0 (1899-12-30 00:00).
    static bool IsZeroTime(const QDateTime& t);
    // The earlier-than test of the row's times: a zero time is earlier than
    // any other time; nothing is earlier than a zero time.
    static bool Earlier(const QDateTime& a, const QDateTime& b);

    int m_nRiderKey = 0;
    bool m_bChecked = false;
    QDateTime m_dtLast;
    int m_nOrderState = 0;
    int m_bCompleted = 0;

private:
    void AddCells(const CObjRider& rider, int progressState);
    void AddTimeAndPhone(CObjRider& rider);
    void TakeColours(const CObjRider& rider);
    QString TimeText(bool onDuty) const;

    // What the colours read, taken from the rider at the last build or refresh.
    int m_nActiveOrders = 0;
    bool m_bOnDuty = false;
    bool m_bGone = false;
};
