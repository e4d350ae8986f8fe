// The rows of the charge-money ledgers: the split of a signed amount, the
// cells of movements and of the total rows, and the sums.
#include "platform/CReportRecordItem.h"
#include "reports/BankLedgerRows.h"
#include "reports/CRecordBankReport.h"
#include "reports/CRecordBankRider.h"
#include "reports/CRecordReportBranch.h"

#include <gtest/gtest.h>

namespace {

QString Cell(const CReportRecord& r, int i) { return r.GetItem(i)->GetCaption(nullptr); }
// Returned as std::string so that EXPECT_EQ compares the characters of the class name with a
// literal and not two addresses.
std::string ClassOf(const CReportRecord& r, int i) { return r.GetItem(i)->GetClassName(); }

// The receiving company is left unset, which the test relies on when it expects a plain text cell
// in column 4. Kind 4 must come out as 오더 in column 1.
COfficeService::tagCompanyLedgerRow CompanyRow(int amount, int orderCompany, int rider, int day)
{
    COfficeService::tagCompanyLedgerRow r;
    r.dtWhen = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    r.nKind = 4;
    r.strDescription = QStringLiteral("콜비");
    r.nAmount = amount;
    r.nBalance = 7000;
    r.nOrderCompany = orderCompany;
    r.nRiderID = rider;
    r.nOrderDay = day;
    return r;
}

// The balance is the one after the movement, so amount 3000 with balance 15000 describes a rider
// who had 12000 before.
COfficeService::tagRiderLedgerRow RiderRow(int amount, int balance)
{
    COfficeService::tagRiderLedgerRow r;
    r.nRiderID = 31;
    r.nRiderNo = 7;
    r.strName = QStringLiteral("김기사");
    r.dtWhen = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    r.nKind = 0;
    r.nAmount = amount;
    r.nBalance = balance;
    return r;
}

TEST(CompanyLedgerRows, SplitTheAmountAndShowEveryCell)
{
    // The withdrawal keeps its minus sign, so -1200 shows as 0 and -1,200. An order day such as
    // 20210420 is taken apart into 2021, 4 and 20 and shown without leading zeros, and day 0 gives
    // an empty cell.
    struct Case {
        int amount;
        const char* deposit;
        const char* withdrawal;
        int orderCompany, rider, day;
        const char* dayText;
    } cases[] = {
        {5000, "5,000", "0", 1001, 31, 20210420, "2021년 4월 20일"},
        {0, "0", "0", 0, 0, 0, ""}, // no order: no order day
        {-1200, "0", "-1,200", 0, 0, 20261231, "2026년 12월 31일"},
    };
    for (const Case& c : cases) {
        const auto built = BankLedgerRows::Company({CompanyRow(c.amount, c.orderCompany, c.rider, c.day)});
        ASSERT_EQ(built.rows.size(), 1u);
        const CRecordBankReport& r = *built.rows[0];
        ASSERT_EQ(r.GetItemCount(), 12);
        EXPECT_FALSE(r.IsTotal());
        EXPECT_EQ(Cell(r, 0), QStringLiteral("03월04일 05시06분")) << c.amount;
        EXPECT_EQ(Cell(r, 1), QStringLiteral("오더"));
        EXPECT_EQ(Cell(r, 8), QString::fromUtf8(c.deposit)) << c.amount;
        EXPECT_EQ(Cell(r, 9), QString::fromUtf8(c.withdrawal)) << c.amount;
        EXPECT_EQ(Cell(r, 10), QStringLiteral("7,000"));
        EXPECT_EQ(Cell(r, 11), QString::fromUtf8(c.dayText));
        // a company cell only for a company; a rider cell for every id
        EXPECT_EQ(ClassOf(r, 3), c.orderCompany ? "CMessageRecordItemCompany" : "CReportRecordItemText");
        EXPECT_EQ(ClassOf(r, 4), "CReportRecordItemText");
        EXPECT_EQ(ClassOf(r, 5), "CMessageRecordItemRider") << c.rider;
        // 0 goes to the withdrawals
        EXPECT_EQ(built.deposits, BankLedgerRows::DepositOf(c.amount));
        EXPECT_EQ(built.withdrawals, c.amount > 0 ? 0 : c.amount);
    }
}

TEST(CompanyLedgerRows, TotalRowSumsIn64BitsAndIsEmptyWithoutRows)
{
    // Without rows the total is still built, so a page has a total row to show. Its two sums read
    // 0, while the cells that describe a single movement stay empty.
    const auto none = BankLedgerRows::Company({});
    EXPECT_TRUE(none.rows.empty());
    ASSERT_TRUE(none.total);
    EXPECT_TRUE(none.total->IsTotal());
    EXPECT_EQ(Cell(*none.total, 0), QStringLiteral("합  계"));
    EXPECT_EQ(Cell(*none.total, 1), QString());
    EXPECT_EQ(Cell(*none.total, 8), QStringLiteral("0"));
    EXPECT_EQ(Cell(*none.total, 9), QStringLiteral("0"));
    for (int i : {2, 3, 4, 5, 6, 7, 10, 11})
        EXPECT_EQ(Cell(*none.total, i), QString()) << i;

    // Each amount fits in 32 bits but the sums do not: two deposits make 4,000,000,000, above the
    // int limit of 2,147,483,647. Deposits and withdrawals are added up apart, so they do not
    // cancel each other out.
    const auto big = BankLedgerRows::Company({CompanyRow(2000000000, 0, 0, 0), CompanyRow(2000000000, 0, 0, 0),
                                              CompanyRow(-2000000000, 0, 0, 0), CompanyRow(-2000000000, 0, 0, 0),
                                              CompanyRow(-2000000000, 0, 0, 0)});
    EXPECT_EQ(big.deposits, 4000000000LL);
    EXPECT_EQ(big.withdrawals, -6000000000LL);
    EXPECT_EQ(Cell(*big.total, 8), QStringLiteral("4,000,000,000"));
    EXPECT_EQ(Cell(*big.total, 9), QStringLiteral("-6,000,000,000"));
}

TEST(RiderLedgerRows, PreviousBalanceComesFromTheFirstReturnedRow)
{
    // oldest first: 15,000 after a deposit of 3,000, so 12,000 before it
    const auto built = BankLedgerRows::Rider({RiderRow(3000, 15000), RiderRow(0, 15000), RiderRow(-500, 14500)});
    ASSERT_EQ(built.rows.size(), 3u);
    const CRecordBankRider& total = *built.total;
    ASSERT_EQ(total.GetItemCount(), 14);
    EXPECT_EQ(total.GetRiderID(), 0);
    EXPECT_EQ(Cell(total, 0), QStringLiteral("합  계"));
    // Only the first row counts here, so the rows must arrive oldest first. Sorted the other way,
    // 14500 - (-500) would give 15,000 instead of 12,000.
    EXPECT_EQ(Cell(total, 5), QStringLiteral("이전 잔액 : 12,000 "));
    EXPECT_EQ(Cell(total, 6), QStringLiteral("3,000"));
    EXPECT_EQ(Cell(total, 7), QStringLiteral("-500"));
    for (int i : {1, 2, 3, 4, 8, 9, 10, 11, 12, 13})
        EXPECT_EQ(Cell(total, i), QString()) << i;

    // An amount of 0 shows 0 in both columns, so a movement without money is still a full row with
    // its name, time and kind.
    const CRecordBankRider& zero = *built.rows[1];
    EXPECT_EQ(Cell(zero, 0), QStringLiteral("31"));
    EXPECT_EQ(Cell(zero, 1), QStringLiteral("7"));
    EXPECT_EQ(Cell(zero, 2), QStringLiteral("김기사"));
    EXPECT_EQ(Cell(zero, 3), QStringLiteral("03월04일 05시06분"));
    EXPECT_EQ(Cell(zero, 4), QStringLiteral("현금"));
    EXPECT_EQ(Cell(zero, 6), QStringLiteral("0"));
    EXPECT_EQ(Cell(zero, 7), QStringLiteral("0"));
    EXPECT_EQ(Cell(zero, 13), QString()); // no order day

    // a negative balance before the period
    EXPECT_EQ(CRecordBankRider::PreviousBalanceText(-2500), QStringLiteral("이전 잔액 : -2,500 "));

    const auto none = BankLedgerRows::Rider({});
    EXPECT_EQ(Cell(*none.total, 0), QStringLiteral("합  계"));
    // With no first row there is nothing to work the previous balance out from, so the cell stays
    // empty and does not claim a balance of 0.
    EXPECT_EQ(Cell(*none.total, 5), QString());
    EXPECT_EQ(Cell(*none.total, 6), QStringLiteral("0"));
    EXPECT_EQ(Cell(*none.total, 7), QStringLiteral("0"));
}

TEST(BranchLedgerRows, KindNamesTotalAndBalanceLine)
{
    // Kinds outside the known range, above it as well as below zero, fall back to a dash, so an
    // unexpected number from the database still gives a readable cell.
    const std::pair<int, const char*> kinds[] = {{0, "기타"},     {1, "기사 사용료"}, {2, "문자전송"},
                                                 {3, "가상계좌"}, {4, "오더처리"},    {5, "충전금이전"},
                                                 {6, "프로그램 사용료"}, {9, "-"},   {-2, "-"}};
    for (const auto& [kind, name] : kinds)
        EXPECT_EQ(CRecordReportBranch::KindName(kind), QString::fromUtf8(name)) << kind;

    COfficeService::tagBranchLedgerRow row;
    row.dtWhen = QDateTime(QDate(2021, 4, 20), QTime(9, 8, 7));
    row.nKind = 9;
    // Two rows of this amount make 3,000,000,000, which does not fit in 32 bits, so the branch
    // total needs a 64-bit sum too.
    row.nIncome = 1500000000;
    row.nBalance = 300;
    row.nOrderDay = 20210420;
    // The caller makes the balance line from the current balance and hands it over finished; the
    // builder only places it in cell 2 of the total. It is not worked out from the rows, whose own
    // balance here is 300.
    const QString line = CRecordReportBranch::BalanceLine(QStringLiteral("지사"), 12000);
    EXPECT_EQ(line, QStringLiteral("[ 지사 ] 현재 보유금액 [ 12,000원 ]"));
    const auto built = BankLedgerRows::Branch({row, row}, line);
    const CRecordReportBranch& r = *built.rows[0];
    ASSERT_EQ(r.GetItemCount(), 11);
    EXPECT_EQ(Cell(r, 0), QStringLiteral("2021/04/20 09:08:07"));
    EXPECT_EQ(Cell(r, 1), QStringLiteral("-"));
    EXPECT_EQ(Cell(r, 6), QStringLiteral("2021년 4월 20일"));
    const CRecordReportBranch& total = *built.total;
    ASSERT_EQ(total.GetItemCount(), 11);
    EXPECT_EQ(Cell(total, 0), QStringLiteral("합   계"));
    EXPECT_EQ(Cell(total, 2), line);
    EXPECT_EQ(Cell(total, 3), QStringLiteral("3,000,000,000"));
    EXPECT_EQ(Cell(total, 4), QStringLiteral("0"));

    // The balance line appears even for a period without movements, since it does not depend on
    // the rows.
    const auto none = BankLedgerRows::Branch({}, CRecordReportBranch::BalanceLine(QStringLiteral("지사"), 0));
    EXPECT_EQ(Cell(*none.total, 2), QStringLiteral("[ 지사 ] 현재 보유금액 [ 0원 ]"));
}

} // namespace
