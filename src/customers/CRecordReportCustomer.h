#pragma once
// A customer of the per-customer counts page: its number, company, texts,
// order count and amount. Row number -1 is the totals row (company 0, an
// empty number cell); its sums may pass the 32-bit range.
#include "controls/CRecordStriped.h"
#include "customers/ICustomerStatRow.h"

#include <QString>

class CRecordReportCustomer : public CRecordStriped, public ICustomerStatRow {
public:
    enum Cell {
        CellNo = 0, CellCompany = 1, CellName = 2, CellGroup = 3, CellDept = 4, CellManager = 5, CellDong = 6,
        CellAddress = 7, CellTel = 8, CellCount = 9, CellAmount = 10,
    };
    CRecordReportCustomer() = default;
    CRecordReportCustomer(int rowNo, int companyId, const QString& name, const QString& manager, const QString& dong,
                          const QString& address, const QString& tel, const QString& dept, qint64 count,
                          qint64 amount, const QString& group);
    int StatCompanyId() const override { return m_nCompanyID; }

    int m_nCompanyID = 0;
};
