#pragma once
// A row of the rider status board: check, rider, registered place, current
// place, route with the order state mark, 대기/진행, time and phone.
#include "platform/CReportRecord.h"

#include <QDateTime>
#include <QString>

class CObjRider;

class CRecordPaneRiderInfo : public CReportRecord {
public:
    explicit CRecordPaneRiderInfo(CObjRider* rider);
    CRecordPaneRiderInfo(int state, int completed, CObjRider* rider);

    // Recomputes the cells from the rider after a change.
    void Refresh();

    // The route cell's text for a route, a row state and the duty flag.
    static QString RouteText(const QString& route, int state, bool onDuty);
    // The current place cell: 퇴근 off duty, else the place or 출근.
    static QString PlaceText(const CObjRider& rider);

    CObjRider* m_pRider = nullptr;
    int m_nRiderID = 0;
    int m_bCompleted = 0;
    bool m_bCheck = false;
    QDateTime m_dtTime;
    int m_nState = 2;
};
