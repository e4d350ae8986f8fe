// The incoming-number procedures against the real database, through the
// customer service: the search, a new customer under a number, a linked
// number that the lookups of an incoming call then find, and another head
// office refused.
#include "CuTelFixture.h"
#include "services/CCustomerService.h"

#include <gtest/gtest.h>

namespace {

using namespace cutel;

class CuTelServer : public CuTelDb {
protected:
    // The names a search lists, in the server's order.
    QStringList Names(int company, const QString& text)
    {
        QStringList out;
        const auto rows = CCustomerService(App()).CuTelCustomers(company, text);
        EXPECT_TRUE(rows.Ok()) << qPrintable(text);
        for (const CCustomerService::tagCuTelRow& r : rows.Value())
            out << r.strName;
        return out;
    }
};

TEST_F(CuTelServer, SearchMatchesNameNumbersDepartmentAndContactAsTyped)
{
    struct Case {
        const char* text;
        QStringList names;
    };
    const Case cases[] = {
        {"수신상회", {"수신상회 나", "수신상회 가"}}, // the branch's only, name descending
        {"  수신상회  ", {"수신상회 나", "수신상회 가"}},
        {"수신총무", {"수신상회 가"}},                   // department
        {"박과장", {"수신상회 나"}},                 // contact
        {"555-0303", {"수신's 100%_상회"}},          // the digits of a number, separators aside
        {"5550303", {"수신's 100%_상회"}},
        {"(010) 3939-02", {"수신상회 나"}},
        {"100%", {"수신's 100%_상회"}},             // typed wildcards match themselves
        {"%", {"수신's 100%_상회"}},
        {"_", {"수신's 100%_상회"}},
        {"'s", {"수신's 100%_상회"}},               // a quote as typed
        {"수신상회 외부", {}},                       // another head office's customer
        {"수신상회 본사", {}},                       // another company of the office
        {"", {}},
    };
    for (const Case& c : cases) {
        QStringList want;
        for (const QString& n : c.names)
            want << n;
        EXPECT_EQ(Names(kBranch, QString::fromUtf8(c.text)), want) << c.text;
    }
}

TEST_F(CuTelServer, RowCarriesTheColumnsTheDialogShows)
{
    const auto rows = CCustomerService(App()).CuTelCustomers(kBranch, QStringLiteral("수신총무"));
    ASSERT_TRUE(rows.Ok());
    ASSERT_EQ(rows->size(), 1u);
    const CCustomerService::tagCuTelRow& r = rows->front();
    EXPECT_EQ(r.nCustomerID, a);
    EXPECT_EQ(r.strName, QStringLiteral("수신상회 가"));
    EXPECT_EQ(r.strTel, QStringLiteral("02-555-0101"));
    EXPECT_EQ(r.strDong, QStringLiteral("역삼동"));
    EXPECT_EQ(r.strMap, QStringLiteral("약도 가"));
    EXPECT_EQ(r.strDept, QStringLiteral("수신총무팀"));
    EXPECT_EQ(r.strManager, QStringLiteral("김담당"));
}

TEST_F(CuTelServer, NewCustomerUnderTheNumberAppearsInTheCompanysSearch)
{
    CCustomerService service(App());
    const QString number = QStringLiteral("02-'777-1234");
    const CResult<int> made = service.NewCuTelCustomer(number, kBranch);
    ASSERT_TRUE(made.Ok()) << qPrintable(made.Message());
    ASSERT_GT(made.Value(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id || '|' || tel FROM customers WHERE customer_id = %1")
                         .arg(made.Value())),
              QStringLiteral("%1|02-'777-1234").arg(kBranch));
    const auto found = service.CuTelCustomers(kBranch, QStringLiteral("7771234"));
    ASSERT_TRUE(found.Ok());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front().nCustomerID, made.Value());
    EXPECT_EQ(found->front().strTel, number);

    // a number without a digit makes no customer
    const int before = CustomerCount();
    for (const QString& bad : {QString(), QStringLiteral("   "), QStringLiteral("없음")}) {
        const CResult<int> refused = service.NewCuTelCustomer(bad, kBranch);
        EXPECT_FALSE(refused.Ok()) << qPrintable(bad);
        EXPECT_FALSE(refused.Message().isEmpty());
    }
    EXPECT_EQ(CustomerCount(), before);
}

TEST_F(CuTelServer, LinkedNumberIsFoundByTheIncomingCallLookups)
{
    CCustomerService service(App());
    const QString number = QStringLiteral("010-9999-0101");
    const CResult<int> linked = service.AddCustomerPhone(a, number, kBranch);
    ASSERT_TRUE(linked.Ok()) << qPrintable(linked.Message());
    EXPECT_GT(linked.Value(), 0);
    EXPECT_EQ(PhoneOwners(number), QStringLiteral("%1@%2").arg(a).arg(kBranch));

    struct Case {
        int kind;
        const char* text;
    };
    // 10: the incoming call's lookup; 2 and 7: the order window's phone searches
    for (const Case& c : {Case{10, "01099990101"}, Case{2, "99990101"}, Case{7, "010-9999-0101"}}) {
        const auto rows = service.SearchCustomers(kBranch, c.kind, QString::fromUtf8(c.text), QString());
        ASSERT_TRUE(rows.Ok());
        ASSERT_EQ(rows->size(), 1u) << c.kind;
        EXPECT_EQ(rows->front().m_nCustomerID, a) << c.kind;
    }
    // the wider lookup over the office's companies, and the dialog's own search
    const auto wide = service.FindCustomers(kHead, QStringLiteral("01099990101"));
    ASSERT_TRUE(wide.Ok());
    ASSERT_EQ(wide->size(), 1u);
    EXPECT_EQ(wide->front().customer.m_nCustomerID, a);
    EXPECT_EQ(service.CountFoundCustomers(kHead, QStringLiteral("01099990101")), 1);
    EXPECT_EQ(Names(kBranch, QStringLiteral("01099990101")), QStringList{QStringLiteral("수신상회 가")});

    // the same number for another customer of the company is refused
    const CResult<int> again = service.AddCustomerPhone(b, number, kBranch);
    EXPECT_FALSE(again.Ok());
    EXPECT_EQ(again.Message(), QStringLiteral("이미 등록된 전화번호입니다."));
    EXPECT_EQ(PhoneOwners(number), QStringLiteral("%1@%2").arg(a).arg(kBranch));
}

TEST_F(CuTelServer, CompanyOfAnotherHeadOfficeIsRefused)
{
    CCustomerService service(App());
    const int before = CustomerCount();

    const auto rows = service.CuTelCustomers(kForeign, QStringLiteral("수신상회"));
    EXPECT_FALSE(rows.Ok());
    EXPECT_TRUE(rows.CallFailed());
    EXPECT_FALSE(sink.boxes.isEmpty()) << "the failed search is shown";

    const CResult<int> made = service.NewCuTelCustomer(QStringLiteral("0212345678"), kForeign);
    EXPECT_FALSE(made.Ok());
    const CResult<int> linked = service.AddCustomerPhone(foreign, QStringLiteral("0212345678"), kForeign);
    EXPECT_FALSE(linked.Ok());
    EXPECT_EQ(CustomerCount(), before);
    EXPECT_TRUE(PhoneOwners(QStringLiteral("0212345678")).isEmpty());
}

} // namespace
