#pragma once
// A customer of the incoming-number dialog: name, main number, base dong,
// directions (약도), department and contact, and the customer's id for the
// link. Odd rows grey; a cell that mentions "Undeliverable" in red.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordCuTel : public CRecordStriped {
public:
    CRecordCuTel(int customerID, const QString& name, const QString& tel, const QString& dong, const QString& map,
                 const QString& dept, const QString& manager);

    int m_nCustomerID = 0;
};
