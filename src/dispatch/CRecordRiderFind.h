#pragma once
// Rows of the dispatch dialog's three grids: an order to dispatch, a rider
// found by the search, and an order the picked rider holds (or their total).
#include "platform/CReportRecord.h"

class CObjOrder;
class CObjSmplOrder;
class CPloverDoc;

// 날짜, 오더ID, 접수회사, 상태, 출발정보, 도착정보, 기사, 금액, 예약, 접수자.
class CRecordDispatchOrder : public CReportRecord {
public:
    CRecordDispatchOrder(const CObjOrder& order, const CPloverDoc& doc);
    int OrderID() const { return m_nOrderID; }

private:
    int m_nOrderID = 0;
};

// 소속사, 기사명, 사번, 전화, 단말기, 거리(km) (metres / 1000, "%.1f"), 상태.
class CRecordRiderDistance : public CReportRecord {
public:
    CRecordRiderDistance(int riderID, int companyID, const QString& companyName, const QString& name, int riderNo,
                         const QString& phone, int distance, int state, int handsetKind);
    int RiderID() const { return m_nRiderID; }
    int CompanyID() const { return m_nCompanyID; }
    int Distance() const { return m_nDistance; }

private:
    int m_nRiderID = 0;
    int m_nCompanyID = 0;
    int m_nDistance = 0;
};

// 상태, 배차, 픽업, 완료, 출발지, 도착지, 금액; or the "합 계" row.
class CRecordRiderBaecha : public CReportRecord {
public:
    explicit CRecordRiderBaecha(const CObjSmplOrder& order);
    CRecordRiderBaecha(int count, int total);
    // The total row's cells for another count and total.
    void SetTotal(int count, int total);
};
