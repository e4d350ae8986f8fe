#pragma once
// The demo office's database, logged in as its operator (head office 1000,
// branch 1001), with a few customers of the branch and a salesman of the
// other head office (2000) that every call must refuse.
#include "core/CPloverApp.h"
#include "services/CSalesmanService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QStringList>

namespace salesmen {

constexpr int kHead = 1000;
constexpr int kBranch = 1001;
constexpr int kForeign = 2000;

class SalesmenDb : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        LogInAs(app.m_nUserID);
        // the demo operator holds every right, as its login tells the client
        app.m_bRightSettlement = app.m_bRightShowAmount = true;
        // the suite shares its database: what an earlier case made goes
        Sql(QStringLiteral("UPDATE customers SET salesman_id = 0, salesman_name = '' WHERE salesman_id <> 0;"
                           "DELETE FROM salesmen; DELETE FROM customers WHERE name LIKE '영업고객%'"));
        a = NewCustomer(kBranch, "영업고객 가");
        b = NewCustomer(kBranch, "영업고객 나");
        c = NewCustomer(kHead, "영업고객 다");
        foreignCustomer = NewCustomer(kForeign, "영업고객 외부");
        foreignSalesman = Scalar(QStringLiteral("INSERT INTO salesmen (company_id, name, fee, fee_kind) "
                                                "VALUES (%1, '남의영업', 5, 0) RETURNING salesman_id")
                                     .arg(kForeign))
                              .toInt();
        sink.clear();
    }

    static int NewCustomer(int company, const char* name)
    {
        return Scalar(QStringLiteral("INSERT INTO customers (company_id, name, tel) VALUES (%1, '%2', '02-555-0000') "
                                     "RETURNING customer_id")
                          .arg(company)
                          .arg(QString::fromUtf8(name)))
            .toInt();
    }
    // A salesman of the head office made through the service.
    static int NewSalesman(const QString& name, int fee = 10, int feeKind = 0,
                           const QString& password = QStringLiteral("pw1234"))
    {
        tagSalesmanSave s;
        s.strName = name;
        s.strPhone = QStringLiteral("010-2222-3333");
        s.strLoginID = name + QStringLiteral("id");
        s.strPassword = password;
        s.nFee = fee;
        s.nFeeKind = feeKind;
        const CResult<int> r = CSalesmanService(App()).SaveSalesman(kHead, s, App().m_nUserID);
        EXPECT_TRUE(r) << qPrintable(r.Message());
        return r ? r.Value() : 0;
    }
    // "salesman id|salesman name" of a customer.
    static QString SalesmanOf(int customerId)
    {
        return Scalar(QStringLiteral("SELECT salesman_id || '|' || salesman_name FROM customers WHERE customer_id = %1")
                          .arg(customerId));
    }
    static QString Hash(int salesmanId)
    {
        return Scalar(QStringLiteral("SELECT pwd_hash FROM salesmen WHERE salesman_id = %1").arg(salesmanId));
    }
    static bool PasswordMatches(int salesmanId, const QString& password)
    {
        return Scalar(QStringLiteral("SELECT (crypt('%1', pwd_hash) = pwd_hash)::int FROM salesmen WHERE salesman_id = %2")
                          .arg(password)
                          .arg(salesmanId))
               == QStringLiteral("1");
    }

    RecordingMessageSink sink;
    int a = 0, b = 0, c = 0, foreignCustomer = 0, foreignSalesman = 0;
};

} // namespace salesmen
