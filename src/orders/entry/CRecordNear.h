#pragma once
// A row of the order window's 과거내역 grid: an order of an earlier day, with
// its place in the list (1, 2, 3 … in the order the rows were added) as one
// more cell.
#include "orders/entry/CRecordToday.h"

class CRecordNear : public CRecordToday {
public:
    static constexpr int kNumber = kItemCount; // item index of the number cell

    CRecordNear(const CObjOrder& order, const CPloverDoc* doc, int number);

    int m_nNumber = 0;
};
