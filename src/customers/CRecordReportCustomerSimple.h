#pragma once
// A customer of the individual settlement page's search: name, phone and
// "신용" or "현금"; keeps the customer's id.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordReportCustomerSimple : public CRecordStriped {
public:
    CRecordReportCustomerSimple() = default;
    CRecordReportCustomerSimple(int customerId, const QString& name, const QString& tel, int credit);

    int m_nCustomerID = 0;
};
