#pragma once
// The common part of the weekday and hour-band count rows: company, name,
// phone, kind, group, the total of the bands, then a count and a share per
// band. Counts and the total are 64-bit (the totals row sums many rows); a
// share is the integer part of count x 100 / total, 0 when either is 0 or
// less. The band columns are coloured: counts on pale cyan, shares on pale
// yellow.
#include "controls/CRecordStriped.h"
#include "customers/ICustomerStatRow.h"

#include <QString>
#include <vector>

class CRecordCustomerBandCounts : public CRecordStriped, public ICustomerStatRow {
public:
    enum Cell { CellCompany = 0, CellName = 1, CellTel = 2, CellKind = 3, CellGroup = 4, CellTotal = 5, CellFirstBand = 6 };
    static int Share(qint64 count, qint64 total);
    int StatCompanyId() const override { return m_nCompanyID; }
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nCompanyID = 0;

protected:
    CRecordCustomerBandCounts() = default;
    void AddCells(int companyId, const QString& name, const QString& tel, int kind, int group,
                  const std::vector<qint64>& counts);
};
