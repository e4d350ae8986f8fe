/*
 * Fills a settlement row in one pass: eight figures as given, then the summed commission and the
 * fee that SalesFee derives from that sum or from the call count.
 */
#include "controls/CRecordReportBusiness.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CRecordBusiness.h"

CRecordReportBusiness::CRecordReportBusiness(int cashCalls, int creditCalls, int totalCalls, int cashAmount,
                                             int creditAmount, int totalAmount, int cashCommission,
                                             int creditCommission, int fee, int feeKind)
{
    for (int value : {cashCalls, creditCalls, totalCalls, cashAmount, creditAmount, totalAmount, cashCommission,
                      creditCommission})
        AddItem(new CMessageRecordItemCNumber(value));
    // Widening one operand first makes the addition 64-bit, so two large int commissions cannot
    // overflow.
    const qint64 commission = qint64(cashCommission) + creditCommission;
    AddItem(new CMessageRecordItemCNumber64(commission));
    AddItem(new CMessageRecordItemCNumber64(SalesFee(commission, totalCalls, fee, feeKind)));
}

// The percent path multiplies before it divides: a commission of 250 at 3 gives 750 / 100 = 7,
// while dividing first would give 6.
qint64 CRecordReportBusiness::SalesFee(qint64 commission, int totalCalls, int fee, int feeKind)
{
    if (feeKind != CRecordBusiness::FeePercent)
        return qint64(totalCalls) * fee;
    if (fee <= 0)
        return 0;
    // Whole numbers throughout: 29 % of 100 is 29, not 28.99... cut to 28.
    return commission * fee / 100;
}
