#pragma once
// One company of the head office with its phone and charge-money balance.
#include "platform/CReportRecord.h"

#include <QString>

class CRecordBankCom : public CReportRecord {
public:
    CRecordBankCom(int companyID, const QString& tel, int balance);
    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;
    int GetCompanyID() const { return m_nCompanyID; }

private:
    int m_nCompanyID = 0;
};
