#pragma once
// Rows of rider tracking: an order a rider holds or waits for (state, start
// and destination areas, time elapsed), and a tracked rider.
#include "platform/CReportRecord.h"

#include <QDateTime>

class CMessageRecordItemRiderDetect;
class CObjOrder;
class CObjRider;
class CObjSmplOrder;

// 상태, 출발동, 도착동, 경과시간.
class CRecordDetectOrder : public CReportRecord {
public:
    // fromRegister: the elapsed time counts from the registration time
    // (1) or from the progress time (0).
    CRecordDetectOrder(const CObjOrder& order, int fromRegister);
    CRecordDetectOrder(const CObjSmplOrder& order, int fromRegister);
    // The elapsed time from `base` to `now`: "-" for a completed order (state
    // 6), else "%02d:%02d" of hours and minutes; a day or more counts whole
    // hours (25 hours give "25:00").
    static QString ElapsedText(int state, const QDateTime& base, const QDateTime& now);

    int m_nOrderID = 0;
    int m_nStartX = 0;
    int m_nStartY = 0;
    const CObjOrder* m_pOrder = nullptr; // the order constructor only; not owned
};

// No, 기사명, 현위치, 도착지, 건수, 진행건수.
class CRecordDetectRiderInfo : public CReportRecord {
public:
    // The rider is not owned and must outlive the row.
    explicit CRecordDetectRiderInfo(const CObjRider* rider);
    // Takes the rider's icon, place, route and counts again.
    void Refresh();
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    const CObjRider* m_pRider;
    int m_nRiderID = 0;
    bool m_bHasPosition = false;

private:
    CMessageRecordItemRiderDetect* m_pRiderItem = nullptr;
};
