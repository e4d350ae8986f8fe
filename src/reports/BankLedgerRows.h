#pragma once
// The rows of the charge-money ledgers from the service's rows: the signed
// amount split into deposit and withdrawal, and the total record with the
// sums (in 64 bits) that the pages pin under the column header.
#include "services/COfficeService.h"

#include <memory>
#include <vector>

class CRecordBankReport;
class CRecordBankRider;
class CRecordReportBranch;

namespace BankLedgerRows {

template <class Record>
struct Built {
    std::vector<std::unique_ptr<Record>> rows;
    std::unique_ptr<Record> total;
    qint64 deposits = 0;
    qint64 withdrawals = 0;
};

// A movement above 0 is a deposit; 0 or below a withdrawal.
inline qint64 DepositOf(int amount) { return amount > 0 ? amount : 0; }
inline qint64 WithdrawalOf(int amount) { return amount > 0 ? 0 : amount; }

Built<CRecordBankReport> Company(const std::vector<COfficeService::tagCompanyLedgerRow>& rows);
// In the order the server returns them (oldest first): the first one's
// balance before it goes into the total record's description.
Built<CRecordBankRider> Rider(const std::vector<COfficeService::tagRiderLedgerRow>& rows);
Built<CRecordReportBranch> Branch(const std::vector<COfficeService::tagBranchLedgerRow>& rows,
                                  const QString& balanceLine);

} // namespace BankLedgerRows
