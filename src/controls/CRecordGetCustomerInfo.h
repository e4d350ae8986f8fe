#pragma once
// A customer of the customer find dialog: the id, the tick (icon 0 or 1),
// name, phone with dashes, business client, department, base dong and
// address; keeps the id and the tick.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordGetCustomerInfo : public CRecordStriped {
public:
    CRecordGetCustomerInfo() = default;
    CRecordGetCustomerInfo(int customerID, const QString& name, const QString& phone, const QString& bizName,
                           const QString& baseDong, const QString& address, const QString& department);

    int m_nCustomerID = 0;
    int m_bChecked = 0;
};
