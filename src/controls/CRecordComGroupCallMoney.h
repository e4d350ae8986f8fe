#pragma once
// A company of the group with its call-money balance and the amount it may
// have refunded, the latter in blue on every row.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordComGroupCallMoney : public CRecordStriped {
public:
    enum { RefundableItem = 2 };

    CRecordComGroupCallMoney() = default;
    // refundRequest: a refund is pending when not 0 (kept as 1).
    CRecordComGroupCallMoney(int companyID, const QString& name, int balance, int refundRequest, int refundable);

    void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics) override;

    int m_nCompanyID = 0;
    int m_bRefundRequest = 0;
    int m_nBalance = 0;
    int m_nRefundable = 0;
};
