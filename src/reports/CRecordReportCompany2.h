/*
 * Declares a row that its long constructor fills completely; the class itself keeps only the
 * company id.
 */
#pragma once
// One company's settlement for a period, or (company id 0) the total row.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordReportCompany2 : public CReportRecord {
public:
    // Adds no cells and leaves the company id at 0, the same id a total row has.
    CRecordReportCompany2() = default;
    CRecordReportCompany2(int companyID, qint64 cashCalls, qint64 creditCalls, qint64 riderFee, qint64 cancelCalls,
                          qint64 sharePlacedFee, qint64 shareReceivedFee, qint64 cashSales, qint64 creditSales,
                          qint64 totalSales, int cashRate, int creditRate, qint64 centerCashFee,
                          qint64 centerCreditFee, const QString& bank, const QString& account);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    // Check for 0 before using this as a company.
    int GetCompanyID() const { return m_nCompanyID; }

private:
    int m_nCompanyID = 0;
};
