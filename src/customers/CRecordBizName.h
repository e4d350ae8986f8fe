/*
 * Declares the record that carries a business client through the grid, with named cell positions
 * for the columns and plain integers for code that needs the raw values.
 */
#pragma once
// A business client of the business-client page: its 32 cells and the
// values of the client that the grid does not show, kept for its editor.
#include "controls/CRecordStriped.h"
#include "services/CCustomerService.h"

class CRecordBizName : public CRecordStriped {
public:
    // Positions follow the order of the AddItem calls in the constructor; inserting a cell means
    // renumbering everything after it in both places.
    enum Cell {
        CellName = 0, CellOwner = 1, CellManager = 2, CellTel = 3, CellFax = 4, CellBizNo = 5, CellDiscountKind = 6,
        CellDiscount = 7, CellDiscountBase = 8, CellPayKind = 9, CellType = 10, CellItem = 11, CellDong = 12,
        CellMileage = 13, CellAddress = 14, CellAddressDetail = 15, CellMemo = 16, CellSummary = 17,
        CellRegDate = 18, CellRegUser = 19, CellCouponKind = 20, CellQuickCoupon = 21, CellQuickCouponAmount = 22,
        CellQuickDCKind = 23, CellQuickDC = 24, CellCargoCoupon = 25, CellCargoCouponAmount = 26,
        CellCargoDCKind = 27, CellCargoDC = 28, CellTaxKind = 29, CellDistanceFare = 30, CellID = 31,
    };
    // Adds no cells of its own and leaves the members at 0, so the Cell positions are not filled
    // by it.
    CRecordBizName() = default;
    explicit CRecordBizName(const CCustomerService::tagBizListRow& r);

    int m_nBizID = 0;
    // Holds 0 or 1, converted from the row's flag.
    int m_bDistanceFare = 0;
    int m_nDiscountBase = 0;
    int m_nMileageBase = 0;
    int m_nMileageAmount = 0;
    int m_nMileagePayKinds = 0;
    int m_nMileageUnit = 0;
    int m_nOption1 = 0;
    int m_nOption2 = 0;
    int m_nOption3 = 0;
    int m_nLotMain = 0;
    int m_nLotSub = 0;
    int m_nLimitAmount = 0;
    int m_nLimitDay = 0;
    int m_nLimitMode = 0;
};
