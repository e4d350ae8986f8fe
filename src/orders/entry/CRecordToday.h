#pragma once
// A row of the order window's 당일내역 grid: one order of the customer.
// The cells are written from the order when the row is made; the row keeps
// the order's id, and the window finds the order again by it when the row
// is used, so a row never reads an order that has gone.
#include "platform/CReportRecord.h"

class CObjOrder;
class CPloverDoc;

class CRecordToday : public CReportRecord {
public:
    // Item indexes of the cells.
    enum Item : int {
        kDate = 0, kOrderId, kCompany, kState, kStartName, kDestName, kStartPlace, kDestPlace, kCar, kRider,
        kFare, kCharge, kReserve, kDispatch, kPickup, kComplete, kReceiver, kPayment, kRemark, kItemCount
    };

    // doc is not read by the cells, which look names up when drawn.
    CRecordToday(const CObjOrder& order, const CPloverDoc* doc);

    // Bold while received (state 2); the background of the order's state,
    // for states 0 to 7 only (past-order rows: every state).
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nOrderID = 0;
    int m_nState = 0;

protected:
    // Past-order rows: the date of the received time, and the dispatch,
    // pickup and completion times always, with seconds.
    enum class Kind { Today, Past };
    CRecordToday(const CObjOrder& order, Kind kind);

    int m_nLastColouredState = 7;

private:
    void SetCells(const CObjOrder& order, Kind kind);
};
