/*
 * Turns the service's ledger rows into records for three kinds of ledger, each in one pass that
 * keeps the input order and adds up both columns. The sums then go into a total record held apart
 * from the rows, so code that walks the rows does not meet it. Empty input still yields a total,
 * with sums of 0.
 */
#include "reports/BankLedgerRows.h"

#include "reports/CRecordBankReport.h"
#include "reports/CRecordBankRider.h"
#include "reports/CRecordReportBranch.h"

namespace BankLedgerRows {

Built<CRecordBankReport> Company(const std::vector<COfficeService::tagCompanyLedgerRow>& rows)
{
    Built<CRecordBankReport> b;
    for (const auto& r : rows) {
        b.rows.push_back(std::make_unique<CRecordBankReport>(
            r.dtWhen, r.nKind, r.strDescription, DepositOf(r.nAmount), WithdrawalOf(r.nAmount), r.nBalance,
            r.nOrderCompany, r.nReceiveCompany, r.nRiderID, r.strOrigin, r.strDest, r.nOrderDay, r.strText1,
            r.strText2, r.strText3));
        // Withdrawals keep their minus sign: amounts of 5000 and -3000 give sums of 5000 and
        // -3000, and adding the two gives the net change.
        b.deposits += DepositOf(r.nAmount);
        b.withdrawals += WithdrawalOf(r.nAmount);
    }
    b.total = std::make_unique<CRecordBankReport>(QDateTime(), -1, QString(), b.deposits, b.withdrawals, 0, 0, 0, 0,
                                                  QString(), QString(), 0, QString(), QString(), QString());
    return b;
}

Built<CRecordBankRider> Rider(const std::vector<COfficeService::tagRiderLedgerRow>& rows)
{
    Built<CRecordBankRider> b;
    QString previous;
    for (const auto& r : rows) {
        // The balance before the first row is its balance less its amount: 12000 after a deposit
        // of 2000 gives 10000. This holds only while the oldest row comes first. The cast makes
        // the subtraction 64 bits wide; with no rows the text stays empty.
        if (b.rows.empty())
            previous = CRecordBankRider::PreviousBalanceText(qint64(r.nBalance) - r.nAmount);
        b.rows.push_back(std::make_unique<CRecordBankRider>(
            r.nRiderID, r.nRiderNo, r.strName, r.dtWhen, r.nKind, r.strDescription, DepositOf(r.nAmount),
            WithdrawalOf(r.nAmount), r.nBalance, r.strOperator, r.strOrderCompany, r.strOrigin, r.strDest,
            r.nOrderDay));
        b.deposits += DepositOf(r.nAmount);
        b.withdrawals += WithdrawalOf(r.nAmount);
    }
    b.total = std::make_unique<CRecordBankRider>(0, -1, QString(), QDateTime(), -1, previous, b.deposits,
                                                 b.withdrawals, 0, QString(), QString(), QString(), QString(), 0);
    return b;
}

Built<CRecordReportBranch> Branch(const std::vector<COfficeService::tagBranchLedgerRow>& rows,
                                  const QString& balanceLine)
{
    // Unlike the other two, these rows arrive with income and expense already apart, so both are
    // added as they come, with the sign the service gave them. The total's description is the
    // caller's balanceLine, not worked out from the rows.
    Built<CRecordReportBranch> b;
    for (const auto& r : rows) {
        b.rows.push_back(std::make_unique<CRecordReportBranch>(r.dtWhen, r.nKind, r.strDescription, r.nIncome,
                                                               r.nExpense, r.nBalance, r.strRemark, r.nOrderDay,
                                                               r.strOrderCompany, r.strReceiveCompany, r.strRider));
        b.deposits += r.nIncome;
        b.withdrawals += r.nExpense;
    }
    b.total = std::make_unique<CRecordReportBranch>(QDateTime(), -1, balanceLine, b.deposits, b.withdrawals, 0,
                                                    QString(), 0, QString(), QString(), QString());
    return b;
}

} // namespace BankLedgerRows
