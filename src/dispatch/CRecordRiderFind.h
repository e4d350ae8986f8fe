#pragma once
// Rows of the dispatch dialog's three grids: an order to dispatch, a rider
// found by the search, and an order the picked rider holds (or their total).
#include "platform/CReportRecord.h"

class CMessageRecordItemState;
class CObjDetectRiderOrder;
class CObjOrder;
class CObjSmplOrder;
class CPloverDoc;

// 날짜, 오더ID, 접수회사, 상태, 출발정보, 도착정보, 기사, 금액, 예약, 접수자.
class CRecordBaechaOrder : public CReportRecord {
public:
    // The cells find company and rider names in the document at each draw;
    // the row keeps no pointer to the order.
    CRecordBaechaOrder(const CObjOrder& order, const CPloverDoc& doc);
    int OrderID() const { return m_nOrderID; }
    // Bold while received; the background of the order's state.
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

private:
    int m_nOrderID = 0;
    int m_nState = 0;
    CMessageRecordItemState* m_pStateItem = nullptr;
};

// 소속사, 기사명, 사번, 전화, 단말기, 거리(km) (metres / 1000, "%.1f"), 상태.
class CRecordRiderDistance : public CReportRecord {
public:
    CRecordRiderDistance(int riderID, int companyID, const QString& companyName, const QString& name, int riderNo,
                         const QString& phone, int distance, int state, int handsetKind);
    int RiderID() const { return m_nRiderID; }
    int CompanyID() const { return m_nCompanyID; }
    int Distance() const { return m_nDistance; }
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

private:
    int m_nRiderID = 0;
    int m_nCompanyID = 0;
    int m_nDistance = 0;
};

// A rider's order: 상태, 배차, 픽업, 완료, 출발지, 도착지, 금액; or the "합 계"
// row. The short row of the order window has 상태, 출발지, 도착지, 금액.
class CRecordRiderBaecha : public CReportRecord {
public:
    explicit CRecordRiderBaecha(const CObjSmplOrder& order);
    explicit CRecordRiderBaecha(const CObjOrder& order);
    explicit CRecordRiderBaecha(const CObjDetectRiderOrder& order);
    // The order window's four-cell row; the number is not used.
    CRecordRiderBaecha(int number, const CObjSmplOrder& order);
    CRecordRiderBaecha(int count, int total);
    // The total row's cells for another count and total.
    void SetTotal(int count, int total);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nOrderID = 0; // 0 in the total row
};
