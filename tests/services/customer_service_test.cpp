// The customer service against the real server: the address book's codes
// to results, and the searches through their column tables.
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <functional>

namespace {

// Head office 700 (group 7) with branch 701; 800 is another head office.
class CustomerService : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Two names stand under both head offices, the client 나라상사 and the group 민준그룹. A search
        // that did not keep to its company would find two rows where the tests expect one.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO biz_clients (company_id, name, manager, tel, pay_kind) VALUES
    (700, '나라상사', '김과장', '02-100-2000', 2), (700, '가람물산', '', '', 5), (800, '나라상사', '', '', 0);
INSERT INTO customer_groups (company_id, name) VALUES (700, '민준그룹'), (700, '서준그룹'), (800, '민준그룹');
)SQL"));
        // The login is made once for the suite. SetUp only puts the company code back to 700 for
        // each test.
        LogInToCompany(700);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Contacts are what the tests write, so they are emptied each time. The companies, clients
        // and groups from the suite's set-up stay.
        Sql("DELETE FROM contacts");
        App().m_nCompanyCode = 700;
    }
    // Inserts straight into the table and not through the service, so an entry can also be made
    // for an office the service would refuse. The group is the company divided by 100: 701 gives 7
    // and 800 gives 8. The name goes into the SQL as it is, so it must hold no apostrophe.
    static int Contact(int company, const char* name)
    {
        return Scalar(QStringLiteral("INSERT INTO contacts (kind, company_id, group_code, name, phone) VALUES "
                                     "(1, %1, %2, '%3', '') RETURNING contact_id")
                          .arg(company)
                          .arg(company / 100)
                          .arg(QString::fromUtf8(name)))
            .toInt();
    }
};

TEST_F(CustomerService, AddressBookCodes)
{
    CCustomerService customers(App());
    const int own = Contact(701, "가나상사");
    const int far = Contact(800, "남의상사");
    const QString deleted = QStringLiteral("삭제 되었습니다.");
    const QString notDeleted = QStringLiteral("삭제하지 못했습니다.");
    struct Case {
        const char* name;
        std::function<CResult<int>()> call;
        bool ok;
        int code;
        QString message;
        bool anyValue; // a new entry's id
        int value;
    };
    // The cases run in this order on the same entries: "deleted" removes the entry that "changed"
    // renamed, and "deleted again" needs it gone. Two saves that store nothing, the blank name and
    // the entry of another office, are still Ok with the value 0, so a caller has to look at the
    // value. A save for another office is a failed call.
    const Case cases[] = {
        {"added", [&] { return customers.SaveAddress(0, 1, 700, 7, "새주소", "0212345678", "메모"); }, true, 0,
         QString(), true, 0},
        {"changed", [&] { return customers.SaveAddress(own, 0, 701, 99, "바꾼이름", "", ""); }, true, 0, QString(),
         false, own},
        {"no name", [&] { return customers.SaveAddress(0, 1, 700, 7, "  ", "", ""); }, true, 0, QString(), false, 0},
        {"another office's entry", [&] { return customers.SaveAddress(far, 1, 700, 7, "가로챔", "", ""); }, true, 0,
         QString(), false, 0},
        {"for another office", [&] { return customers.SaveAddress(0, 1, 800, 8, "남의것", "", ""); }, false,
         CResultCode::kCallFailed, QString(), false, 0},
        {"deleted", [&] { return customers.DeleteAddress(own); }, true, 0, deleted, false, 1},
        {"deleted again", [&] { return customers.DeleteAddress(own); }, false, 0, notDeleted, false, 0},
        {"another office's deleted", [&] { return customers.DeleteAddress(far); }, false, 0, notDeleted, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink for each case. No box is expected even from the failed call, unlike the
        // searches in the next test.
        RecordingMessageSink sink;
        const CResult<int> r = c.call();
        EXPECT_EQ(r.Ok(), c.ok);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_EQ(r.Message(), c.message);
        if (c.anyValue) {
            EXPECT_GT(r.Value(), 0);
        } else {
            EXPECT_EQ(r.Value(), c.value);
        }
        EXPECT_TRUE(sink.boxes.isEmpty());
    }
    // Two entries remain. The one of office 800 kept its name and group, so the save under 가로챔 did
    // not take it over. The renamed entry is gone, and the blank name left no row.
    EXPECT_EQ(Scalar("SELECT string_agg(name || '/' || kind || '/' || group_code, ',' ORDER BY name) FROM contacts"),
              QStringLiteral("남의상사/1/8,새주소/1/7"));

    // The list: the company's own entries with the shared ones of its group.
    Sql("INSERT INTO contacts (kind, company_id, group_code, name, phone, memo) VALUES "
        "(0, 701, 7, '공유', '0311112222', '같이 씀')");
    // Kind 1 brings the company's own entry and also the shared one, which has kind 0 and belongs
    // to branch 701 of the same group 7. The entry of office 800 stays out.
    const auto list = customers.Addresses(1, 700);
    ASSERT_TRUE(list.Ok());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].strName, QStringLiteral("공유"));
    EXPECT_EQ((*list)[0].strPhone, "0311112222");
    EXPECT_EQ((*list)[0].strMemo, QStringLiteral("같이 씀"));
    EXPECT_EQ((*list)[0].nKind, 0);
    EXPECT_EQ((*list)[1].strName, QStringLiteral("새주소"));
    EXPECT_EQ((*list)[1].nKind, 1);
    // Kind 0 brings the shared entry alone.
    EXPECT_EQ(customers.Addresses(0, 700)->size(), 1u);
}

TEST_F(CustomerService, SearchesReadTheirRowsAndAnotherOfficeIsRefusedWithItsRecords)
{
    CCustomerService customers(App());
    const auto biz = customers.FindBizNames(700, QStringLiteral("나라"));
    ASSERT_TRUE(biz.Ok());
    ASSERT_EQ(biz->size(), 1u);
    EXPECT_EQ((*biz)[0].strName, QStringLiteral("나라상사"));
    EXPECT_EQ((*biz)[0].strManager, QStringLiteral("김과장"));
    EXPECT_EQ((*biz)[0].strTel, "02-100-2000");
    EXPECT_EQ((*biz)[0].nPayKind, 2);
    // An empty search text does not narrow the list: both clients of 700 come back, the one of 800
    // does not.
    EXPECT_EQ(customers.FindBizNames(700, QString())->size(), 2u);

    const auto groups = customers.FindGroups(700, QStringLiteral("민준"));
    ASSERT_TRUE(groups.Ok());
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ((*groups)[0].strName, QStringLiteral("민준그룹"));
    EXPECT_GT((*groups)[0].nGroupID, 0);

    // The call as a diagnostic shows it, apostrophes doubled.
    const auto none = customers.SearchCustomers(700, 6, QStringLiteral("O'Neil"), QString());
    ASSERT_TRUE(none.Ok());
    // A search that matches nothing is Ok with an empty list, not a kNoRow result.
    EXPECT_TRUE(none->empty());
    // The last text decides which function is called. Empty, it is left out and ca_CustomerSelect6
    // gets three arguments; with 마포 it is ca_CustomerSelect7 with four.
    EXPECT_EQ(customers.LastCallText(), QStringLiteral("ca_CustomerSelect6 (700,6,'O''Neil')"));
    // The result is not looked at, only the text of the call it made.
    customers.SearchCustomers(700, 6, QStringLiteral("김"), QStringLiteral("마포"));
    EXPECT_EQ(customers.LastCallText(), QStringLiteral("ca_CustomerSelect7 (700,6,'김','마포')"));

    // Each call asks for office 800 while 700 is logged in.
    const std::function<int()> refused[] = {
        [&] { return customers.FindBizNames(800, QString()).Code(); },
        [&] { return customers.FindGroups(800, QString()).Code(); },
        [&] { return customers.FindPlaces(800, 1, QString()).Code(); },
        [&] { return customers.FindCustomers(20260301, 800, 3, QStringLiteral("김")).Code(); },
        [&] { return customers.SearchCustomers(800, 6, QStringLiteral("김"), QString()).Code(); },
        [&] { return customers.Addresses(1, 800).Code(); },
    };
    for (size_t i = 0; i < std::size(refused); ++i) {
        // The calls have no names, so a failure is reported with its index in the table above.
        SCOPED_TRACE(i);
        RecordingMessageSink sink;
        EXPECT_EQ(refused[i](), CResultCode::kCallFailed);
        EXPECT_FALSE(sink.boxes.isEmpty()); // the screens' searches show the records
    }
}

} // namespace
