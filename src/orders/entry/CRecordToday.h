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

    // doc may be null (no rider names then).
    CRecordToday(const CObjOrder& order, const CPloverDoc* doc);

    int m_nOrderID = 0;

protected:
    // The date cell's format ("%H:%M" today, "%m-%d" for earlier days).
    CRecordToday(const CObjOrder& order, const CPloverDoc* doc, const QString& dateFormat);

private:
    void SetCells(const CObjOrder& order, const CPloverDoc* doc, const QString& dateFormat);
};
