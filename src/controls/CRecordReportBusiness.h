#pragma once
// A salesman's settlement line for a period: calls, amounts and commissions
// by cash and credit, the total commission and the salesman's fee. The two
// computed figures are worked out in 64 bits.
#include "controls/CRecordStriped.h"

#include <QtGlobal>

class CRecordReportBusiness : public CRecordStriped {
public:
    CRecordReportBusiness() = default;
    // The eight figures of the sales data, then the salesman's fee and fee
    // kind (CRecordBusiness::FeePercent or FeePerOrder).
    CRecordReportBusiness(int cashCalls, int creditCalls, int totalCalls, int cashAmount, int creditAmount,
                          int totalAmount, int cashCommission, int creditCommission, int fee, int feeKind);

    // The salesman's fee: with the percent kind the whole part of
    // commission x fee / 100 (0 for a fee of 0 or less), otherwise
    // totalCalls x fee.
    static qint64 SalesFee(qint64 commission, int totalCalls, int fee, int feeKind);
};
