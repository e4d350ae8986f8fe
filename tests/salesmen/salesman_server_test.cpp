// The salesman procedures through the salesman and customer services on the
// real database: the record kept with a hashed password, the fee rules the
// server enforces, assignment and release, deletion releasing the
// customers, and the other head office refused everywhere.
#include "SalesmenFixture.h"
#include "services/CCustomerService.h"

#include <gtest/gtest.h>

namespace {

using namespace salesmen;

// Calls the salesman and customer services directly, without a window, and reads the outcome back
// from the database by SQL, so that a returned success or refusal is checked against what was
// really stored. It adds nothing to the shared fixture beyond a suite name of its own. One
// SaveSalesman serves for both adding and changing, depending on whether the record carries a
// salesman id, and the tests switch between the two by setting or clearing that field.
class SalesmanServer : public SalesmenDb {};

TEST_F(SalesmanServer, AddChangeAndListKeepThePasswordAsAHashOnly)
{
    CSalesmanService service(App());
    tagSalesmanSave s;
    // The apostrophe and the punctuated phone number are deliberate: the call must double the
    // quote and reduce the phone to its digits, 01012345678.
    s.strName = QStringLiteral("김영업's");
    s.strPhone = QStringLiteral("(010)-1234-5678");
    s.strMemo = QStringLiteral("강남 담당");
    s.strLoginID = QStringLiteral("kimsales");
    s.strPassword = QStringLiteral("first-pw");
    s.nFee = 15;
    s.nFeeKind = 0;
    // Only the text of the call is compared here, with 7 as the user; the single row found in the
    // list further down shows that this adds no salesman.
    EXPECT_EQ(service.AddSalesmanCall(kHead, s, 7).Text(),
              QStringLiteral("ca_AddSalesman(1000,'김영업''s', '01012345678', '강남 담당', 7, 'kimsales', "
                             "'first-pw',15,0)"));
    // The id in the record has not been set, so this adds, and the result's value is the new
    // salesman's id.
    const CResult<int> added = service.SaveSalesman(kHead, s, App().m_nUserID);
    ASSERT_TRUE(added) << qPrintable(added.Message());
    const int id = added.Value();
    EXPECT_GT(id, 0);
    EXPECT_NE(Hash(id), QStringLiteral("first-pw"));
    EXPECT_TRUE(PasswordMatches(id, QStringLiteral("first-pw")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT created_by FROM salesmen WHERE salesman_id = %1").arg(id)).toInt(),
              App().m_nUserID);

    const CResult<std::vector<tagSalesmanRow>> rows = service.Salesmen(kHead);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows.Value().size(), 1u); // the other office's salesman is not listed
    const tagSalesmanRow& r = rows.Value()[0];
    EXPECT_EQ(r.nSalesmanID, id);
    EXPECT_EQ(r.nCompanyID, kHead);
    // The name comes back with a single apostrophe, so the doubling belongs to the call's text and
    // is not stored.
    EXPECT_EQ(r.strName, QStringLiteral("김영업's"));
    EXPECT_EQ(r.strPhone, QStringLiteral("01012345678"));
    EXPECT_EQ(r.strMemo, QStringLiteral("강남 담당"));
    EXPECT_EQ(r.nFee, 15);
    EXPECT_EQ(r.nFeeKind, 0);
    EXPECT_EQ(r.strLoginID, QStringLiteral("kimsales"));
    // The list leaves the password field empty, so neither the password nor its hash is handed
    // back to the caller.
    EXPECT_TRUE(r.strPassword.isEmpty());

    // A change with an empty password keeps the stored hash; the
    // salesman's customers show the new name.
    ASSERT_EQ(CCustomerService(App()).SetSalesman(a, id, App().m_nUserID), 1);
    // Read before the change, as the reference both for the save that must keep the hash and for
    // the later one that must replace it.
    const QString hash = Hash(id);
    // With an id set, the same SaveSalesman call changes this record and adds no second one.
    s.nSalesmanID = id;
    s.strName = QStringLiteral("김영업");
    s.strPassword.clear();
    s.nFee = 2000;
    s.nFeeKind = 1;
    ASSERT_TRUE(service.SaveSalesman(kHead, s, App().m_nUserID));
    EXPECT_EQ(Hash(id), hash);
    // The customer was not assigned again, yet shows the new name after the id.
    EXPECT_EQ(SalesmanOf(a), QStringLiteral("%1|김영업").arg(id));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT fee || '/' || fee_kind FROM salesmen WHERE salesman_id = %1").arg(id)),
              QStringLiteral("2000/1"));
    // A new one replaces it.
    s.strPassword = QStringLiteral("second-pw");
    ASSERT_TRUE(service.SaveSalesman(kHead, s, App().m_nUserID));
    EXPECT_NE(Hash(id), hash);
    EXPECT_TRUE(PasswordMatches(id, QStringLiteral("second-pw")));
    EXPECT_FALSE(PasswordMatches(id, QStringLiteral("first-pw")));
}

TEST_F(SalesmanServer, TheServerRefusesAFeeKindOutsideTheTwoAndAPercentageOver100)
{
    struct Case {
        int fee, kind;
        bool stored;
        const char* message;
    };
    // The cases sit on the edges of the rules: for kind 0, 100 is accepted and 101 refused, while
    // the same 101 is accepted as kind 1. The kinds -1 and 2 lie just outside the valid 0 and 1.
    const Case cases[] = {
        {100, 0, true, ""},
        {101, 0, false, "100%를 넘을 수 없습니다."},
        {101, 1, true, ""},
        {50000, 1, true, ""},
        {10, -1, false, "수수료 구분(% 또는 원)을 선택하세요"},
        {10, 2, false, "수수료 구분(% 또는 원)을 선택하세요"},
    };
    CSalesmanService service(App());
    // This one record is changed through all the cases, so it carries the last accepted fee into
    // the next: 100/0 after the first case, still 100/0 after the refused second, then 101/1.
    const int existing = NewSalesman(QStringLiteral("기존"), 10, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fee << " kind " << k.kind);
        // Counted anew in each pass, since every accepted case leaves one more salesman in the
        // table.
        const int before = Scalar("SELECT count(*) FROM salesmen").toInt();
        tagSalesmanSave s;
        s.strName = QStringLiteral("수수료");
        s.strLoginID = QStringLiteral("fee");
        s.strPassword = QStringLiteral("pw");
        s.nFee = k.fee;
        s.nFeeKind = k.kind;
        const CResult<int> added = service.SaveSalesman(kHead, s, App().m_nUserID);
        EXPECT_EQ(bool(added), k.stored);
        EXPECT_EQ(Scalar("SELECT count(*) FROM salesmen").toInt(), before + (k.stored ? 1 : 0));
        if (!k.stored) {
            EXPECT_EQ(added.Message(), QString::fromUtf8(k.message));
        }
        // A change is held to the same rules.
        s.nSalesmanID = existing;
        const QString feeSql =
            QStringLiteral("SELECT fee || '/' || fee_kind FROM salesmen WHERE salesman_id = %1").arg(existing);
        // Read just before the change, because a refused one must leave whatever the earlier cases
        // stored, not the 10/0 the record began with.
        const QString kept = Scalar(feeSql);
        const CResult<int> changed = service.SaveSalesman(kHead, s, App().m_nUserID);
        EXPECT_EQ(bool(changed), k.stored);
        EXPECT_EQ(Scalar(feeSql), k.stored ? QStringLiteral("%1/%2").arg(k.fee).arg(k.kind) : kept);
    }
}

TEST_F(SalesmanServer, AssignReleaseAndDeleteReleasingTheCustomers)
{
    const int id = NewSalesman(QStringLiteral("박영업"));
    const int other = NewSalesman(QStringLiteral("최영업"));
    CCustomerService customers(App());
    for (int customer : {a, b})
        EXPECT_EQ(customers.SetSalesman(customer, id, App().m_nUserID), 1);
    // The third customer goes to a different salesman as a control: the deletion below must leave
    // this assignment alone.
    EXPECT_EQ(customers.SetSalesman(c, other, App().m_nUserID), 1);
    EXPECT_EQ(SalesmanOf(a), QStringLiteral("%1|박영업").arg(id));
    EXPECT_EQ(SalesmanOf(b), QStringLiteral("%1|박영업").arg(id));
    // Salesman id 0 releases the customer, which then reads back as "0|", with no name after the
    // bar.
    EXPECT_EQ(customers.SetSalesman(b, 0, App().m_nUserID), 1);
    EXPECT_EQ(SalesmanOf(b), QStringLiteral("0|"));
    // An unknown salesman or customer changes nothing.
    EXPECT_EQ(customers.SetSalesman(a, 987654, App().m_nUserID), 0);
    EXPECT_EQ(customers.SetSalesman(987654, id, App().m_nUserID), 0);
    // The assignment to an unknown salesman must not have released the customer from the one he
    // had.
    EXPECT_EQ(SalesmanOf(a), QStringLiteral("%1|박영업").arg(id));

    CSalesmanService service(App());
    EXPECT_TRUE(service.DeleteSalesman(id));
    EXPECT_EQ(SalesmanOf(a), QStringLiteral("0|"));
    EXPECT_EQ(SalesmanOf(c), QStringLiteral("%1|최영업").arg(other));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM salesmen WHERE salesman_id = %1").arg(id)), "0");
    // Deleting the same salesman twice is reported as a failure with a message, not as a success
    // that changed nothing.
    const CResult<int> again = service.DeleteSalesman(id);
    EXPECT_FALSE(again);
    EXPECT_EQ(again.Message(), QStringLiteral("삭제작업이 실패했습니다."));
}

TEST_F(SalesmanServer, AnotherHeadOfficesSalesmanOrCustomerIsRefused)
{
    const int own = NewSalesman(QStringLiteral("우리영업"));
    CCustomerService customers(App());
    CSalesmanService service(App());
    // Name, fee and kind are joined into one string, to be compared after all the refused calls.
    const QString foreignBefore =
        Scalar(QStringLiteral("SELECT name || fee || fee_kind FROM salesmen WHERE salesman_id = %1").arg(foreignSalesman));

    // Each of the two assignments pairs one record of the own office with one of the other, so the
    // refusal is tested from both sides.
    EXPECT_EQ(customers.SetSalesman(a, foreignSalesman, App().m_nUserID), 0);
    EXPECT_EQ(SalesmanOf(a), QStringLiteral("0|"));
    EXPECT_EQ(customers.SetSalesman(foreignCustomer, own, App().m_nUserID), 0);
    EXPECT_EQ(SalesmanOf(foreignCustomer), QStringLiteral("0|"));

    tagSalesmanSave s;
    s.nSalesmanID = foreignSalesman;
    s.strName = QStringLiteral("가로챔");
    s.strLoginID = QStringLiteral("x");
    s.nFee = 1;
    EXPECT_FALSE(service.SaveSalesman(kHead, s, App().m_nUserID));
    // Clearing the id turns the same record from a change into an addition. A password is now
    // supplied, so that a missing one can't be the reason for the refusal.
    s.nSalesmanID = 0;
    s.strPassword = QStringLiteral("x");
    EXPECT_FALSE(service.SaveSalesman(kForeign, s, App().m_nUserID)); // added to the other office
    EXPECT_FALSE(service.DeleteSalesman(foreignSalesman));
    // The query is refused outright and does not come back as a successful result without figures.
    // The period is given as whole numbers in year, month, day order.
    EXPECT_FALSE(service.SalesData(foreignSalesman, 20260101, 20261231));
    EXPECT_FALSE(service.Salesmen(kForeign));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name || fee || fee_kind FROM salesmen WHERE salesman_id = %1")
                         .arg(foreignSalesman)),
              foreignBefore);
    // The name was used for both the attempted change and the attempted addition, so a count of
    // zero rules out either having been stored.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM salesmen WHERE name = '가로챔'")), "0");
}

} // namespace
