#pragma once
// Head office 516 approves refunds; 517 is its branch (group 5, centre 516,
// an account at bank 4), 518 a company of another group; head office 700
// of another office with its branch 701. Refund requests, rider
// withdrawals and deposits are put in as the administration role.
#include "support/TestDatabase.h"

#include <QDateTime>

class RebateDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (516, 516, 516, 5, '승인본사'), (517, 516, 516, 5, '승인지사'), (518, 516, 516, 6, '다른그룹'),
  (700, 700, 700, 7, '칠백본사'), (701, 700, 700, 7, '칠백지사');
UPDATE companies SET bank_code = 4, bank_name = '국민은행', account_no = '123-45-678901',
       account_holder = '(주)승인지사' WHERE company_id = 517;
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (51701, 517, 17, '김기사'), (70101, 701, 3, '박기사');
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        Sql(QStringLiteral("DELETE FROM tbCallMoneyRebate; DELETE FROM tbRiderSendMoney; DELETE FROM tbVirtualDeposit;"
                           " DELETE FROM tbCallMoney WHERE company_id IN (516, 517, 518, 700, 701);"));
    }
    // Logs in as an operator of the company, as the client knows it.
    static void LogIn(int company)
    {
        App().m_nUserID = LogInToCompany(company);
        // Refund requests and their approval are settlement work.
        Sql(QStringLiteral("UPDATE operators SET right_settlement = true WHERE user_id = %1").arg(App().m_nUserID));
        App().m_nCompanyCode = company;
        App().m_company.m_nCompanyID = company;
        App().m_company.m_nParentCode =
            Scalar(QStringLiteral("SELECT parent_code FROM companies WHERE company_id = %1").arg(company)).toInt();
        App().m_company.m_nCenterCode =
            Scalar(QStringLiteral("SELECT center_code FROM companies WHERE company_id = %1").arg(company)).toInt();
    }
    static void Charge(int company, int amount)
    {
        Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) VALUES (%1, %2)").arg(company).arg(amount));
    }
    static QString Stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    // A refund request put in directly; its number.
    static int Rebate(int company, int amount, const QDateTime& at, int state = 1)
    {
        return Scalar(QStringLiteral("INSERT INTO tbCallMoneyRebate (company_id, amount, requested, state, bank_code,"
                                     " bank_name, account_no, account_holder) SELECT company_id, %2, '%3', %4,"
                                     " bank_code, bank_name, account_no, account_holder FROM companies"
                                     " WHERE company_id = %1 RETURNING rebate_id")
                          .arg(company)
                          .arg(amount)
                          .arg(Stamp(at))
                          .arg(state))
            .toInt();
    }
    static QString Column(int rebate, const char* column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM tbCallMoneyRebate WHERE rebate_id = %2")
                          .arg(QString::fromLatin1(column))
                          .arg(rebate));
    }
    static int Count(const QString& sql) { return Scalar(sql).toInt(); }
};
