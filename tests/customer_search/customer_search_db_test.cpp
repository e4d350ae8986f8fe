// The customer page's searches and delete against the real database, over a
// branch of the seeded head office 1000 with customers of its own: what
// each search finds, the rows as bound, another head office and a missing
// right refused, and the delete.
#include "controls/CRecordCustomer.h"
#include "customers/CTabCustomer.h"
#include "services/CCustomerService.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <algorithm>
#include <map>

namespace {

// The SQL texts below spell out 1094 themselves, so a new branch number has to be changed there
// too.
constexpr int kBranch = 1094;
// Fixed clock, so the menu ranges do not depend on the day of the run. Customer 940005 is
// registered at exactly this second to probe the open end of a range.
const QDateTime kNow(QDate(2021, 4, 20), QTime(14, 5, 37));

// Gives each test five customers in the branch, one in company 2000, and a logged-in operator
// holding the customer right. Tests may add, delete or revoke, because SetUp puts the customers
// and the right back.
class CustomerSearchDb : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // SQL below would run on a failed setup.
        if (HasFatalFailure())
            return;
        // The delete comes first so that leftovers, including the 940006 one test adds, cannot
        // collide with the inserts. The values sit on edges: names holding %, _, a quote and a
        // backslash, the same phone number with and without hyphens, an address of one blank,
        // times on midnight or one second before it, and done counts of 0, 1, 5, 21 and 25.
        // Customer 940009 shares its name with 940001 but belongs to company 2000, so it must stay
        // out of the branch's results.
        Sql(QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, name) VALUES (1094, 1000, 1000, '검색지사')
    ON CONFLICT (company_id) DO NOTHING;
DELETE FROM customers WHERE customer_id BETWEEN 940001 AND 940099;
INSERT INTO customers (customer_id, company_id, name, tel, mobile, corporate, biz_name, address, web_id,
                       web_pwd_hash, registered, last_use, done_count, pay_kind, col24, no_done_happycall) VALUES
 (940001, 1094, '김%수', '02-555-1234', '010-1111-5678', 0, '', '서울 강남구', 'kim01', 'hash',
  '2021-04-20 10:00', '2021-04-20 09:00', 0, 2, 77, true),
 (940002, 1094, '김_수', '02-777-5678', '', 1, '가나%상사', '', '', '',
  '2021-04-19 23:59:59', '2021-03-01', 1, 1, 0, false),
 (940003, 1094, '김가수', '031-222-5679', '', 0, '가나다상사', '서울 마포구', '', '',
  '2021-04-13 00:00', '2020-06-01', 21, 0, 0, false),
 (940004, 1094, 'O''Brien', '025551234', '', 1, '', '', '', '',
  '2020-01-01', '2021-04-13 00:00', 5, 0, 0, true),
 (940005, 1094, '백\슬', '02-5678-1111', '', 0, '', ' ', '', '',
  '2021-04-20 14:05:37', '2015-01-01', 25, 0, 0, false),
 (940009, 2000, '김%수', '02-555-5678', '', 0, '', '', '', '', '2021-04-20 10:00', '2021-04-20 09:00', 0, 0, 0, false);
)SQL"));
        App().m_nCompanyCode = 1000;
        m_nUser = LogInToCompany(1000);
        SetRight(true);
    }
    // Needs m_nUser, so it can only follow the login. It changes the operator's database row
    // alone; the delete test revokes the right in mid-run and expects a service already in use to
    // refuse the next call.
    void SetRight(bool on)
    {
        Sql(QStringLiteral("UPDATE operators SET right_customer_admin = %1 WHERE user_id = %2")
                .arg(on ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(m_nUser));
    }
    // The ids a search hands its rows with, in the order received.
    using Run = std::function<CResult<int>(CCustomerService&, const CCustomerService::CustomerRowFn&)>;
    // Runs one search on a new service. Without a result pointer the search must succeed, and the
    // sink's texts explain a failure; with one, the caller judges the result. Either way the
    // reported value must equal the number of rows handed over, so a refused search that delivers
    // no rows must report 0.
    std::vector<int> Ids(const Run& run, CResult<int>* result = nullptr)
    {
        CCustomerService service(App());
        std::vector<int> ids;
        const CResult<int> r = run(service, [&](const CObjCustomer& c) { ids.push_back(c.m_nCustomerID); });
        if (result)
            *result = r;
        else
            EXPECT_TRUE(r) << qPrintable(sink.texts().join(QStringLiteral(" | ")));
        EXPECT_EQ(r.Value(), int(ids.size()));
        return ids;
    }
    // Takes a copy, so the caller's order survives. It serves the searches whose order is not
    // under test; the duplicates test compares without it.
    static std::vector<int> Sorted(std::vector<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    RecordingMessageSink sink;
    // Zero until SetUp has logged in.
    int m_nUser = 0;
};

TEST_F(CustomerSearchDb, TextSearchFindsExactlyTheTypedText)
{
    // Class 1 leaves the customers with corporate 0, class 2 those with corporate 1, and 0 takes
    // both. Field 0 looks in biz_name, 1 in name and 2 in the phone numbers. As a pattern "김%수"
    // would also match 940002 and 940003; only 940001 may come back. Phones match at their end and
    // without regard to hyphens: "5678" finds 940001 by its mobile and 940002 by its tel, but not
    // 940005, whose 02-5678-1111 has it in the middle.
    struct Case {
        int cls, field;
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {0, 1, "김%수", {940001}},
        {0, 1, "김_수", {940002}},
        {0, 1, "%", {940001}},
        {0, 1, "_", {940002}},
        {0, 1, "\\", {940005}},
        {0, 1, "O'Brien", {940004}},
        {0, 1, "김", {940001, 940002, 940003}},
        {0, 1, "", {940001, 940002, 940003, 940004, 940005}},
        {1, 1, "", {940001, 940003, 940005}},
        {2, 1, "", {940002, 940004}},
        {0, 0, "가나%", {940002}},
        {0, 0, "상사", {940002, 940003}},
        {0, 2, "5678", {940001, 940002}},
        {0, 2, "1234", {940001, 940004}},
        {0, 2, "55-1234", {940001, 940004}},
        {1, 2, "1234", {940001}},
        {2, 2, "1234", {940004}},
        {0, 2, "56%8", {}},
        {0, 2, "9999", {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::vector<int> ids = Ids([&](CCustomerService& s, const CCustomerService::CustomerRowFn& f) {
            return s.FindCustomerList(kBranch, c.cls, c.field, 0, text, f);
        });
        EXPECT_EQ(Sorted(ids), c.ids) << c.cls << "/" << c.field << "/" << c.text;
    }
    // Searches that found nothing must not have raised a message box either.
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(CustomerSearchDb, RowsAsBoundAndNoPasswordLeaves)
{
    // The same customer is read through two searches, the text search and the search by kind, so
    // their bindings can be compared field by field.
    std::map<int, CObjCustomer> full, shortRows;
    CCustomerService service(App());
    ASSERT_TRUE(service.FindCustomerList(kBranch, 0, 1, 0, QString(),
                                         [&](const CObjCustomer& c) { full.emplace(c.m_nCustomerID, c); }));
    const auto args = CTabCustomer::KindSearchArgs(138, kNow); // registered today
    ASSERT_TRUE(args);
    // KindSearchArgs leaves the company to its caller, and args is const, so a copy is completed.
    auto search = *args;
    search.nCompany = kBranch;
    ASSERT_TRUE(service.CustomersByKind(search, [&](const CObjCustomer& c) { shortRows.emplace(c.m_nCustomerID, c); }));
    // map::at throws on a missing key, so both rows must be confirmed before the loop reads them.
    ASSERT_EQ(full.count(940001), 1u);
    ASSERT_EQ(shortRows.count(940001), 1u);
    for (const CObjCustomer* c : {&full.at(940001), &shortRows.at(940001)}) {
        EXPECT_EQ(c->m_strName, QStringLiteral("김%수"));
        EXPECT_EQ(c->m_strTel, QStringLiteral("02-555-1234"));
        EXPECT_EQ(c->m_strMobile, QStringLiteral("010-1111-5678"));
        EXPECT_EQ(c->m_strAddress, QStringLiteral("서울 강남구"));
        EXPECT_EQ(c->m_nCol24, 77);
        EXPECT_EQ(c->m_nPayKind, 2);
        EXPECT_EQ(c->m_dtLastUse, QDateTime(QDate(2021, 4, 20), QTime(9, 0)));
        EXPECT_EQ(c->m_strWebID, QStringLiteral("kim01"));
        // The customer has 'hash' in web_pwd_hash, yet the object handed out must carry no
        // password.
        EXPECT_EQ(c->m_strWebPW, QString());
        EXPECT_EQ(CRecordCustomer(*c).GetItem(CRecordCustomer::CellLogin)->GetCaption(nullptr), QStringLiteral("kim01/"));
    }
    // The short row has no completion happy-call flag: off whatever is stored.
    EXPECT_TRUE(full.at(940001).m_bNoDoneHappyCall);
    EXPECT_FALSE(shortRows.at(940001).m_bNoDoneHappyCall);
}

TEST_F(CustomerSearchDb, DuplicatesComeAdjacentAndNoAddressRows)
{
    // (02)777-5678 has the same digits as 02-777-5678 of 940002, so the pair is found only if
    // punctuation is ignored.
    Sql(QStringLiteral("INSERT INTO customers (customer_id, company_id, name, tel, address, no_done_happycall) VALUES "
                       "(940006, 1094, '중복', '(02)777-5678', '부산', true)"));
    const std::vector<int> dups = Ids([](CCustomerService& s, const CCustomerService::CustomerRowFn& f) {
        return s.DuplicateCustomers(kBranch, f);
    });
    // Left unsorted, since the order is the point: 940001 and 940004 share 025551234 and must
    // stand together, followed by 940002 and 940006. Customers with a number of their own stay
    // out.
    EXPECT_EQ(dups, (std::vector<int>{940001, 940004, 940002, 940006}));
    // 940001, 940004 and 940006 are stored with the flag on, so one bound flag would be enough to
    // turn this true.
    bool doneFlag = false;
    CCustomerService(App()).DuplicateCustomers(kBranch, [&](const CObjCustomer& c) { doneFlag |= c.m_bNoDoneHappyCall; });
    EXPECT_FALSE(doneFlag);

    const std::vector<int> noAddress = Ids([](CCustomerService& s, const CCustomerService::CustomerRowFn& f) {
        return s.CustomersWithoutAddress(kBranch, f);
    });
    // The single blank of 940005 counts as no address, just like an empty string.
    EXPECT_EQ(Sorted(noAddress), (std::vector<int>{940002, 940004, 940005}));
}

TEST_F(CustomerSearchDb, MenuSearchesFromInclusiveToExclusive)
{
    Sql(QStringLiteral("INSERT INTO tbOrderOld (order_id, company_id, customer_id, dt_register) VALUES "
                       "(-940001, 1094, 940004, '2021-04-20 08:00'), (-940002, 1094, 940003, '2021-04-19 23:00')"));
    // Time ranges include their start and exclude their end: 136 still finds 940003, registered at
    // 04-13 00:00, while 1427 leaves out 940004, last used at that same moment. Done counts
    // include both ends: 160 covers 3 to 5 and finds 940004 with 5, and 159 starts at 21 and finds
    // 940003 with exactly 21.
    struct Case {
        int command;
        int cls;
        std::vector<int> ids;
    } cases[] = {
        {138, 0, {940001}},                 // 14:05:37 itself is not "today so far"
        {139, 0, {940002}},
        {136, 0, {940001, 940002, 940003}},
        {142, 0, {940002}},
        {145, 0, {940003}},
        {141, 0, {940005}},
        {152, 0, {940004}},                 // an order today
        {153, 0, {940003}},
        {1427, 0, {940002, 940003, 940005}}, // last use before 04-13 00:00
        {1427, 2, {940002}},
        {155, 0, {940001}},
        {160, 0, {940004}},
        {159, 0, {940003, 940005}},
    };
    for (const Case& c : cases) {
        auto args = CTabCustomer::KindSearchArgs(c.command, kNow);
        ASSERT_TRUE(args) << c.command;
        // Company and class are not part of a menu command, so they are filled in before the
        // search runs.
        args->nCompany = kBranch;
        args->nClass = c.cls;
        const std::vector<int> ids = Ids([&](CCustomerService& s, const CCustomerService::CustomerRowFn& f) {
            return s.CustomersByKind(*args, f);
        });
        EXPECT_EQ(Sorted(ids), c.ids) << c.command << " class " << c.cls;
    }
}

TEST_F(CustomerSearchDb, AnotherHeadOfficeOrNoRightReadsNothing)
{
    // Company 2000 does hold a customer whose name contains "김", so an empty answer to the first
    // search comes from the refusal and not from a lack of data.
    const std::vector<std::pair<const char*, Run>> searches = {
        {"find", [](CCustomerService& s, const CCustomerService::CustomerRowFn& f) {
             return s.FindCustomerList(2000, 0, 1, 0, QStringLiteral("김"), f); }},
        {"dup", [](CCustomerService& s, const CCustomerService::CustomerRowFn& f) { return s.DuplicateCustomers(2000, f); }},
        {"noaddr", [](CCustomerService& s, const CCustomerService::CustomerRowFn& f) {
             return s.CustomersWithoutAddress(2000, f); }},
        {"kind", [](CCustomerService& s, const CCustomerService::CustomerRowFn& f) {
             CCustomerService::tagCustomerKindSearch a;
             a.nCompany = 2000;
             a.nKind = 3;
             a.nCountTo = 999999;
             return s.CustomersByKind(a, f);
         }},
    };
    for (const auto& [name, run] : searches) {
        // Passing the result keeps Ids from expecting success; the refusal is checked here.
        CResult<int> r;
        EXPECT_TRUE(Ids(run, &r).empty()) << name;
        EXPECT_FALSE(r) << name;
    }
    // Now the operator's own branch is asked, so the withdrawn right is the only reason left to
    // refuse.
    SetRight(false);
    CResult<int> r;
    EXPECT_TRUE(Ids([](CCustomerService& s, const CCustomerService::CustomerRowFn& f) {
                    return s.FindCustomerList(kBranch, 0, 1, 0, QString(), f);
                }, &r).empty());
    EXPECT_FALSE(r);
}

TEST_F(CustomerSearchDb, DeleteRemovesTheCustomerWithItsOrdersOrRefuses)
{
    // One order for the customer to be deleted and one for a customer who stays, to show that the
    // delete takes only its own.
    Sql(QStringLiteral("INSERT INTO tbOrderOld (order_id, company_id, customer_id, dt_register) VALUES "
                       "(-940003, 1094, 940003, '2021-04-19 23:00'), (-940004, 1094, 940004, '2021-04-19 23:00')"));
    CCustomerService service(App());
    const CResult<int> done = service.DeleteCustomer(940003);
    EXPECT_TRUE(done);
    EXPECT_EQ(done.Value(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE customer_id = 940003")), QStringLiteral("0"));
    // The order left over is that of 940004.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbOrderOld WHERE customer_id IN (940003, 940004)")),
              QStringLiteral("1"));

    EXPECT_EQ(service.DeleteCustomer(940003).Code(), -1); // gone already
    // Exists, but under company 2000, so the delete must fail although the right is still on.
    const CResult<int> foreign = service.DeleteCustomer(940009);
    EXPECT_FALSE(foreign);
    SetRight(false);
    // A withdrawn right has its own code, -2, apart from the -1 of a customer already gone.
    EXPECT_EQ(service.DeleteCustomer(940004).Code(), -2);
    // Both refused deletes must have left their rows in place.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE customer_id IN (940004, 940009)")),
              QStringLiteral("2"));
}

} // namespace
