// Charge-money ledgers: the company's, its riders' and a branch's
// movements, and the balances of the head office's companies.
#include "services/COfficeService.h"

namespace {

using L = COfficeService::tagCompanyLedgerRow;
// The kind comes before the description here, while the branch row further down has them the other
// way round. Each list follows its own procedure and is matched by position.
const CRowColumns<L> kCompanyRow = {Col(&L::dtWhen),         Col(&L::nKind),           Col(&L::strDescription, 4096),
                                    Col(&L::nAmount),        Col(&L::nBalance),        Col(&L::nOrderCompany),
                                    Col(&L::nReceiveCompany), Col(&L::nRiderID),       Col(&L::strOrigin, 80),
                                    Col(&L::strDest, 80),    Col(&L::nOrderDay),       Col(&L::strText1, 80),
                                    Col(&L::strText2, 80),   Col(&L::strText3, 80)};

using R = COfficeService::tagRiderLedgerRow;
const CRowColumns<R> kRiderRow = {Col(&R::nRiderID),    Col(&R::nRiderNo),          Col(&R::strName, 80),
                                  Col(&R::nKind),       Col(&R::nAmount),           Col(&R::dtWhen),
                                  Col(&R::strDescription, 80), Col(&R::nBalance),   Col(&R::strOperator, 80),
                                  Col(&R::strOrderCompany, 80), Col(&R::strOrigin, 80), Col(&R::strDest, 80),
                                  Col(&R::nOrderDay)};

using B = COfficeService::tagBranchLedgerRow;
const CRowColumns<B> kBranchRow = {Col(&B::dtWhen),   Col(&B::strDescription, 8192), Col(&B::nKind),
                                   Col(&B::nIncome),  Col(&B::nExpense),             Col(&B::nBalance),
                                   Col(&B::strRemark, 8192), Col(&B::nOrderDay),    Col(&B::strOrderCompany, 160),
                                   Col(&B::strReceiveCompany, 160), Col(&B::strRider, 160)};

using C = COfficeService::tagBankCompanyRow;
const CRowColumns<C> kCompanyBalanceRow = {Col(&C::nCompanyID), Col(&C::nBalance), Col(&C::strTel, 40)};

// The procedures take their switches as whole numbers, so a flag is sent as 1 or 0 to fit a %d
// place.
int On(bool b) { return b ? 1 : 0; }

} // namespace

// The period opens at midnight of the first day: 1 March 2024 gives 2024-03-01 00:00:00.
QString COfficeService::LedgerFrom(const QDate& first)
{
    return first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// The period runs on to seven in the morning after the last day: 31 March 2024 gives 2024-04-01
// 07:00:00, with addDays taking care of the month's end. A single day thus covers 31 hours, and
// the periods of two neighbouring days overlap by seven, so their rows must not simply be added
// up.
QString COfficeService::LedgerTo(const QDate& last)
{
    return last.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 07:00:00");
}

// Takes the same array of eight flags as the riders' ledger, but the procedure has places for the
// first six only, f[0] to f[5]. The last two have no effect on this ledger.
CDbCall COfficeService::CompanyLedgerCall(int company, const QDate& first, const QDate& last,
                                          const std::array<bool, 8>& f)
{
    return CDbCall("ca_BankBase1 (%d,'%s','%s',%d,%d,%d,%d,%d,%d)", company, LedgerFrom(first), LedgerTo(last),
                   On(f[0]), On(f[1]), On(f[2]), On(f[3]), On(f[4]), On(f[5]));
}

CResult<std::vector<COfficeService::tagCompanyLedgerRow>> COfficeService::CompanyLedger(
    int company, const QDate& first, const QDate& last, const std::array<bool, 8>& filters)
{
    return m_db.FetchAll(CompanyLedgerCall(company, first, last, filters), kCompanyRow, OnFailure::Show);
}

// All eight flags are sent here, followed by the search text. An empty search text still goes in
// as a quoted empty argument, so the number of arguments stays the same.
CDbCall COfficeService::RiderLedgerCall(int company, const QDate& first, const QDate& last,
                                        const std::array<bool, 8>& f, const QString& search)
{
    return CDbCall("ca_ReportRiderCoin2 (%d,'%s','%s',%d,%d,%d,%d,%d,%d,%d,%d,'%s')", company, LedgerFrom(first),
                   LedgerTo(last), On(f[0]), On(f[1]), On(f[2]), On(f[3]), On(f[4]), On(f[5]), On(f[6]), On(f[7]),
                   search);
}

CResult<std::vector<COfficeService::tagRiderLedgerRow>> COfficeService::RiderLedger(
    int company, const QDate& first, const QDate& last, const std::array<bool, 8>& filters, const QString& search)
{
    return m_db.FetchAll(RiderLedgerCall(company, first, last, filters, search), kRiderRow, OnFailure::Show);
}

// The branch ledger uses plain calendar days and does not run into the next morning as LedgerTo
// does. For 1 to 31 March 2024 the limits are 2024-03-01 00:00 and 2024-03-31 23:59, so the same
// dates can cover different movements than in the other two ledgers.
CDbCall COfficeService::BranchLedgerCall(int company, int branch, int kind, const QDate& first, const QDate& last)
{
    return CDbCall("ca_ReportBankBranch1 (%d,%d,%d,'%s','%s')", company, branch, kind,
                   first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00"),
                   last.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59"));
}

CResult<std::vector<COfficeService::tagBranchLedgerRow>> COfficeService::BranchLedger(
    int company, int branch, int kind, const QDate& first, const QDate& last)
{
    return m_db.FetchAll(BranchLedgerCall(company, branch, kind, first, last), kBranchRow, OnFailure::Show);
}

// The balance is the procedure's return value, so a negative number is a balance and not a
// refusal. A failed call is only logged and has the value 0 with no text; a caller must test the
// result to tell it from a real balance of zero.
CResult<int> COfficeService::BranchBalance(int branch)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_ReportBankBranchHead (%d)", branch), OnFailure::Log);
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), QString(), 0);
    return r.Value();
}

// One row for each company the procedure returns, with its balance and telephone. The failure text
// is left to the diagnostic box.
CResult<std::vector<COfficeService::tagBankCompanyRow>> COfficeService::BankCompanies(int company)
{
    return m_db.FetchAll(CDbCall("ca_BankCom (%d)", company), kCompanyBalanceRow, OnFailure::Show);
}
