#pragma once
// A member customer of a business client: the tick (icon 1 unticked, 2
// ticked), the customer id, name, phone with dashes, department, position,
// deal and memo; keeps the id and the tick.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordBizCustomer : public CRecordStriped {
public:
    CRecordBizCustomer() = default;
    CRecordBizCustomer(int customerID, const QString& name, const QString& phone, const QString& department,
                       const QString& position, const QString& deal, const QString& memo, int checked);

    int m_nCustomerID = 0;
    bool m_bChecked = false;
};
