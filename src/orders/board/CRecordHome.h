#pragma once
// One row of the order board: the 46 cells of an order (45 in the share-status
// list, which leaves out the customer fare), refreshed in place when the order
// changes, and the row and cell colours the grid asks for when it draws.
#include "platform/CReportRecord.h"

#include <QString>

class CObjOrder;
class CPloverDoc;
class CMessageRecordItemDate;
class CMessageRecordItemState;

class CRecordHome : public CReportRecord {
public:
    // Column item indexes of the board (the share-status list drops kFare and
    // moves every later cell one place left).
    enum Column : int {
        kCheck = 0, kUrgent, kIndex, kNumber, kCompany, kState, kDate, kReceived, kCustomer, kCustomerDept,
        kCustomerPerson, kPhone, kStartDept, kStartPerson, kStart, kDest, kPayment, kCardResult, kFare,
        kTotalFare, kMethod, kCar, kRider, kRiderCompany, kShare, kOperator, kDispatch, kProgress, kPickup,
        kComplete, kVia, kConsignFee, kExtraCharge, kDiscount, kDestDept, kDestPerson, kRemark,
        kStartCustomer, kDestCustomer, kSurcharge, kReservation, kRegistered, kOutRiderName, kOutRiderPhone,
        kOutCarNo, kUseCount, kColumnCount
    };
    static constexpr char kLongFormat[] = "%Y년%m월%d일 %H시%M분%S초";

    // The document is the application's when none is given. The order stays
    // the document's; the row never deletes it.
    CRecordHome(CObjOrder* order, bool forSharedList, CPloverDoc* doc = nullptr);

    // Sets every cell again from the order, as the constructor does.
    void RefreshCells();
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // The item index a board column has in this row (-1: not in this row).
    int ItemIndex(int column) const;

    CObjOrder* m_pOrder = nullptr;
    CPloverDoc* m_pDoc = nullptr;
    int m_nOrderID = 0;       // kept apart: valid after the order is gone
    bool m_bChecked = false;
    bool m_bForSharedList = false;
    // Set by the board's program-share notice: rider cells in blue and bold.
    bool m_bShareNoticed = false;
    int m_nRefreshCount = 0;
    // The row's part of the board's shown totals: counted or not, and the
    // fare it added (the order may have changed since).
    bool m_bCounted = false;
    int m_nCountedFare = 0;

    CMessageRecordItemState* m_pStateItem = nullptr;
    CMessageRecordItemDate* m_pRegisteredItem = nullptr;
    CMessageRecordItemDate* m_pDateItem = nullptr;
    CMessageRecordItemDate* m_pReservationItem = nullptr;
    CMessageRecordItemDate* m_pReceivedItem = nullptr;
    CMessageRecordItemDate* m_pDispatchItem = nullptr;
    CMessageRecordItemDate* m_pProgressItem = nullptr;
    CMessageRecordItemDate* m_pCompletedItem = nullptr;
    CMessageRecordItemDate* m_pPickupItem = nullptr;

    // Texts the row derives from the order (also used by the tests).
    static QString MethodText(const CObjOrder& o);
    static QString SurchargeText(int kind);
    QString RiderCompanyText() const;
    QString CustomerText() const;

private:
    void BuildCells();
    void SetCells();
    void SetTimeFormats();
    CReportRecordItem* Cell(int column) const;
};
