// The past-order service against the real server: what each answer of its
// reads becomes, on the main connection and on a connection of the caller's.
#include "core/CPloverApp.h"
#include "document/CPrivateConnection.h"
#include "services/CPastOrderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <functional>
#include <set>

namespace {

// Each of the two companies is its own parent_code in the seed, so they are separate head offices.
// The tests log in to 10, and a read that asks for 20 must come back as kCallFailed.
constexpr int kCompany = 10;
constexpr int kOtherOffice = 20;

// SetUp runs this before each test, so it clears the order tables first and upserts the companies,
// whose rows may still be there from the test before. Orders 1 and 2 belong to company 10 and
// order 3 to company 20. Order 1 has two log lines five minutes apart.
const char kSeed[] = R"SQL(
DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrder; DELETE FROM tbOrderOld;
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (10, 10, 3, 7, '본사'), (20, 20, 5, 7, '타사')
  ON CONFLICT (company_id) DO UPDATE SET parent_code = EXCLUDED.parent_code, center_code = EXCLUDED.center_code,
    group_code = EXCLUDED.group_code, name = EXCLUDED.name;
INSERT INTO tbOrderOld (order_id, company_id, customer_phone, customer_name, start_place, dest_place, state,
    share_kind, cutoff_company_id, dt_register, dt_receive, customer_charge, total_fare)
VALUES
  (1, 10, '010-1111-2222', '김고객', '역삼동', '서초동', 6, 0, 3, '2024-03-02 10:00', '2024-03-02 10:00', 10000, 12000),
  (2, 10, '010-1111-2222', '김고객', '역삼동', '논현동', 7, 0, 3, '2024-03-05 10:00', '2024-03-05 10:00', 5000, 6000),
  (3, 20, '010-5555-6666', '타사고객', '합정동', '망원동', 6, 0, 20, '2024-03-06 12:00', '2024-03-06 12:00', 1, 1);
INSERT INTO tbOrderLog (order_id, created, state, rider_id, operator_name, description) VALUES
  (1, '2024-03-02 10:00', 2, 0, '상담A', '접수'), (1, '2024-03-02 10:05', 3, 501, '상담A', '배차'),
  (3, '2024-03-06 12:00', 2, 0, '상담C', '접수');
)SQL";

class PastOrderService : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // seed and the login would still run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        Sql(QString::fromUtf8(kSeed));
        App().m_nCompanyCode = kCompany;
        App().m_nUserID = LogInToCompany(kCompany);
    }
    // A search that filters nothing but company and month: with each flag at 1, orders 1 (state 6)
    // and 2 (state 7) both match. The tests copy it and change one part, so a different answer
    // comes from that part.
    static CPastOrderService::tagSearch March()
    {
        CPastOrderService::tagSearch s;
        s.dtStart = QDate(2024, 3, 1);
        s.dtEnd = QDate(2024, 3, 31);
        s.nCompanyCode = kCompany;
        s.nCar.fill(1);
        s.nPay.fill(1);
        s.nState.fill(1);
        return s;
    }
    // As a member it is constructed before SetUp runs, so it already exists during the seed and
    // the login. The table test therefore clears it before each case.
    RecordingMessageSink sink;
};

// Each read: the rows it gives, or the code of its failure and whether the
// operator saw the server's boxes.
TEST_F(PastOrderService, ReadsAnswerRowsOrACode)
{
    struct Case {
        const char* name;
        std::function<CResult<int>(CPastOrderService&, std::set<int>&)> run;
        int code; // 0: ok
        std::set<int> ids;
    };
    // The returned callback keeps a reference to ids, so the set has to outlive the read. A set
    // would hide a row delivered twice; the count compared with r.Value() below is what shows it.
    auto collect = [](std::set<int>& ids) { return [&ids](const CObjOrder& o) { ids.insert(o.m_nOrderID); }; };
    const Case cases[] = {
        {"search of March", [&](CPastOrderService& s, std::set<int>& ids) { return s.Search(March(), collect(ids)); },
         0, {1, 2}},
        {"search of an empty range",
         [&](CPastOrderService& s, std::set<int>& ids) {
             CPastOrderService::tagSearch q = March();
             // Both ends fall on a day without orders. Finding nothing is a success with the value
             // 0, not a failure code.
             q.dtStart = q.dtEnd = QDate(2024, 2, 1);
             return s.Search(q, collect(ids));
         },
         0, {}},
        {"search of another head office",
         [&](CPastOrderService& s, std::set<int>& ids) {
             CPastOrderService::tagSearch q = March();
             q.nCompanyCode = kOtherOffice;
             return s.Search(q, collect(ids));
         },
         CResultCode::kCallFailed, {}},
        {"a day's orders",
         [&](CPastOrderService& s, std::set<int>& ids) {
             // Order 2 also starts at 역삼동 but was registered on 5 March, so only the day keeps it
             // out. The place is given as 역삼, a part of the stored name.
             return s.DayOrders(kCompany, 20240302, 2, 0, QStringLiteral("역삼"), collect(ids));
         },
         0, {1}},
        {"a day of another head office",
         [&](CPastOrderService& s, std::set<int>& ids) {
             // Order 3 does exist for this company, day and place, so the failure code comes from
             // the refusal and not from an empty result.
             return s.DayOrders(kOtherOffice, 20240306, 2, 0, QStringLiteral("합정"), collect(ids));
         },
         CResultCode::kCallFailed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        CPastOrderService past(App());
        std::set<int> ids;
        const CResult<int> r = c.run(past, ids);
        EXPECT_EQ(r.Ok(), c.code == 0);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_EQ(ids, c.ids);
        if (c.code == 0) {
            // On success the value is the number of rows handed to the callback: 2 for March, 0
            // for the empty range.
            EXPECT_EQ(r.Value(), int(c.ids.size()));
        }
        // Boxes must be there exactly when the read failed, so an empty but successful search has
        // to stay silent.
        EXPECT_EQ(sink.boxes.empty(), c.code == 0);
    }
}

TEST_F(PastOrderService, SearchFillsTheOrdersAndTheCallKeepsTheStateOrder)
{
    std::vector<CObjOrder> rows;
    ASSERT_TRUE(CPastOrderService(App()).Search(March(), [&](const CObjOrder& o) { rows.push_back(o); }));
    ASSERT_EQ(rows.size(), 2u);
    // The order of the rows is not part of what is checked, so order 1 is looked up by its id. The
    // size assertion above makes both indexes valid.
    const CObjOrder& first = rows[0].m_nOrderID == 1 ? rows[0] : rows[1];
    EXPECT_EQ(first.m_strCustomerName, QStringLiteral("김고객"));
    EXPECT_EQ(first.m_strDestPlace, QStringLiteral("서초동"));
    EXPECT_EQ(first.m_nCustomerCharge, 10000);

    CPastOrderService::tagSearch q = March();
    // Nine different values make each position traceable in the call. For example nState[5], which
    // is 6, must arrive as args[23], ahead of nState[3], which is 4 and goes to args[24].
    q.nState = {1, 2, 3, 4, 5, 6, 7, 8, 9}; // 접수 종료 예약 취소 진행 배차 대기 픽업 문의
    const auto args = CPastOrderService::SearchCall(q).Args();
    // The last index read below is 30, so the size has to be settled before the arguments are
    // taken out.
    ASSERT_EQ(args.size(), 31u);
    std::vector<int> sent;
    for (size_t i = 20; i < 28; ++i)
        sent.push_back(std::get<int>(args[i]));
    EXPECT_EQ(sent, (std::vector<int>{1, 2, 3, 6, 4, 5, 7, 8}));
    // The ninth state does not follow the other eight at 20 to 27; it travels apart from them as
    // the last argument.
    EXPECT_EQ(std::get<int>(args[30]), 9);
}

TEST_F(PastOrderService, SearchOnAConnectionOfTheCallersOwn)
{
    CPrivateConnection conn;
    ASSERT_TRUE(conn.Open(App().m_dbConfig));
    std::set<int> ids;
    // Taken before both searches, so the comparison at the end covers the successful one and the
    // refused one.
    const quint64 generation = App().ConnectionGeneration();
    const auto r = CPastOrderService(App(), conn.Dbc()).Search(March(), [&](const CObjOrder& o) {
        ids.insert(o.m_nOrderID);
    });
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(ids, (std::set<int>{1, 2}));
    // refused there: the boxes, and the main connection is left alone
    CPastOrderService::tagSearch q = March();
    q.nCompanyCode = kOtherOffice;
    const auto refused = CPastOrderService(App(), conn.Dbc()).Search(q, [](const CObjOrder&) {});
    EXPECT_EQ(refused.Code(), CResultCode::kCallFailed);
    EXPECT_FALSE(sink.boxes.empty());
    EXPECT_EQ(App().ConnectionGeneration(), generation);
}

TEST_F(PastOrderService, DayOrderLogOldestFirst)
{
    // The two seeded lines of order 1 are from 10:00 and 10:05. Index 0 must be the receipt and
    // index 1 the dispatch to rider 501.
    const auto log = CPastOrderService(App()).DayOrderLog(1, 20240302);
    ASSERT_TRUE(log.Ok());
    ASSERT_EQ(log->size(), 2u);
    EXPECT_EQ(log.Value()[0].strDescription, QStringLiteral("접수"));
    EXPECT_EQ(log.Value()[1].nState, 3);
    EXPECT_EQ(log.Value()[1].nRiderId, 501);
    // The seeded line has a single rider_id, and both rider fields of the entry are expected to
    // carry it.
    EXPECT_EQ(log.Value()[1].nLoadRider, 501);
    EXPECT_EQ(log.Value()[1].dtWhen, QDateTime(QDate(2024, 3, 2), QTime(10, 5)));
    // Order 3 has a log line on that very day, so this is the refusal of another head office's
    // order, not a day without entries.
    const auto other = CPastOrderService(App()).DayOrderLog(3, 20240306);
    EXPECT_EQ(other.Code(), CResultCode::kCallFailed);
}

} // namespace
