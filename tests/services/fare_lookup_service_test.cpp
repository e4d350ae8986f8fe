// The fare lookup of the fare service against the real server (the fare
// model of the order window's tests): the answers of the lookups and of the
// order window's fare stores, as codes and messages.
#include "orders_entry/FareFixture.h"
#include "services/CFareService.h"

#include <functional>

namespace {

using namespace fare;

class FareLookupService : public FareTest {
protected:
    // Fills what the fare cases share, with car kind 1. Fields needed by one kind of fare, such as
    // the client or the district ids, are set by the test afterwards.
    static CFareService::tagOrderFare OrderFare(int company, const QString& start, const QString& dest, int fareAmount)
    {
        CFareService::tagOrderFare f;
        f.nCompanyId = company;
        f.nCarKind = 1;
        f.nFare = fareAmount;
        f.strStartDong = start;
        f.strDestDong = dest;
        return f;
    }
};

TEST_F(FareLookupService, PriceAndCostAnswers)
{
    CFareService::tagPriceQuery q;
    q.nCompanyId = kHead;
    q.nCustomerId = kPercentCustomer;
    q.nCarKind = 1;
    q.strStart = QStringLiteral("역삼동");
    q.strDest = QStringLiteral("서교동");
    q.strTime = QStringLiteral("2024-3-5 12:0:0");
    // The same inputs as the query, given to the fixture's own calculation. The service is then
    // compared with that result and not with fixed numbers, so both must be changed together.
    Lookup l{kHead, kPercentCustomer, 0, 1, q.strStart, q.strDest, 0, 0, QString(), 0, 0, q.strTime, {}, {}};
    const Fare expected = Expected(l);
    // A basic fare of 0 would let an empty answer pass as a match.
    ASSERT_GT(expected.basic, 0);

    CFareService fares(App());
    const auto price = fares.SearchPrice(q);
    ASSERT_TRUE(price.Ok());
    EXPECT_EQ(price->nBasic, expected.basic);
    EXPECT_EQ(price->nExtra, expected.surcharge);
    EXPECT_EQ(price->nDiscountFlag, expected.discountFlag);
    EXPECT_EQ(price->nDiscount, expected.discount);

    CFareService::tagCostQuery c;
    c.nCompanyId = kHead;
    c.nCustomerId = kPercentCustomer;
    c.strTime = q.strTime;
    // The cost query is given its basic fare, and the same 20000 must come back in the answer.
    c.nBasic = 20000;
    const auto cost = fares.SearchCost(c);
    ASSERT_TRUE(cost.Ok());
    EXPECT_EQ(cost->nBasic, 20000);
    EXPECT_TRUE(sink.boxes.empty());

    // another head office's fares: a failed call with its boxes, a zero row
    q.nCompanyId = kOtherHead;
    // Only the company differs from the query that succeeded, so the refusal is due to it. The
    // fixture's sink was empty until here, so the boxes found below come from this call.
    const auto refused = fares.SearchPrice(q);
    EXPECT_EQ(refused.Code(), CResultCode::kCallFailed);
    EXPECT_EQ(refused->nBasic, 0);
    EXPECT_FALSE(sink.boxes.empty());
}

// Each store of the order window: the operator, what the server answered,
// and the code and message the window shows.
TEST_F(FareLookupService, StoreAnswersBecomeCodesAndMessages)
{
    struct Case {
        const char* name;
        int user;
        std::function<CResult<int>(CFareService&)> store;
        bool ok;
        const char* message;
    };
    // The clerk's stores use another destination than the editor's, so they cannot meet a fare
    // stored by an earlier case. The checks inside the editor's cases run before the store and
    // must answer below zero.
    const Case cases[] = {
        {"table fare by the editor", kEditor,
         [](CFareService& s) {
             const auto f = OrderFare(kHead, QStringLiteral("청운동"), QStringLiteral("명동"), 9000);
             EXPECT_LT(s.CheckTableFare(f, false), 0); // none stored yet
             return s.StoreTableFare(f, false, -1);
         },
         true, ""},
        {"table fare by the clerk", kClerk,
         [](CFareService& s) {
             return s.StoreTableFare(OrderFare(kHead, QStringLiteral("청운동"), QStringLiteral("필동"), 9000), false, -1);
         },
         false, "저장에 실패하였습니다."},
        {"client fare by the editor", kEditor,
         [](CFareService& s) {
             auto f = OrderFare(kHead, QStringLiteral("청운동"), QStringLiteral("명동"), 9500);
             f.nBizId = kBiz;
             // The table fare for the same two places was stored by the first case, yet no client
             // fare is found: the two are kept apart.
             EXPECT_LT(s.CheckBizFare(f), 0);
             return s.StoreBizFare(f, -1);
         },
         true, ""},
        {"client fare by the clerk", kClerk,
         [](CFareService& s) {
             auto f = OrderFare(kHead, QStringLiteral("청운동"), QStringLiteral("필동"), 9500);
             f.nBizId = kBiz;
             return s.StoreBizFare(f, -1);
         },
         false, "거래처 요금에 등록하지 못하였습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The login comes before the service is made, so that each store runs as the case's
        // operator.
        LogInAs(c.user);
        CFareService fares(App());
        const CResult<int> r = c.store(fares);
        EXPECT_EQ(r.Ok(), c.ok) << r.Code();
        if (c.ok) {
            EXPECT_GT(r.Value(), 0);
        }
        // An accepted store has an empty message; a refused one brings the text for the window,
        // and no box appears for either.
        EXPECT_EQ(r.Message(), QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(FareLookupService, SchemeFareAnswersTheServersTexts)
{
    auto f = OrderFare(kNewBranch, QStringLiteral("청운동"), QStringLiteral("명동"), 9000);
    f.nFareType = 80001;
    f.nStartDongId = 401;
    f.nDestDongId = 402;
    LogInAs(kClerk);
    CFareService fares(App());
    const auto stored = fares.StoreSchemeFare(f, false);
    // The call counts as Ok even though the clerk may not change the scheme. The server's refusal
    // is the value, so Ok() alone does not mean that the fare was stored.
    ASSERT_TRUE(stored.Ok()) << stored.Code();
    EXPECT_EQ(stored.Value(), QStringLiteral("요금표를 수정할 권한이 없습니다."));
    const auto check = fares.CheckSchemeFare(f, false);
    // Either a text or no row is accepted, as long as the call itself did not fail.
    EXPECT_TRUE(check.Ok() || check.Code() == CResultCode::kNoRow) << check.Code();
    EXPECT_TRUE(sink.boxes.empty());

    // another head office: the window's texts of a failed call
    f.nCompanyId = kOtherHead;
    const auto refused = fares.CheckSchemeFare(f, false);
    EXPECT_EQ(refused.Code(), CResultCode::kCallFailed);
    // A failed call has its text in the message, not in the value, and the text differs between
    // the lookup and the store.
    EXPECT_EQ(refused.Message(), QStringLiteral("요금조회중 에러발생"));
    const auto notStored = fares.StoreSchemeFare(f, true);
    EXPECT_EQ(notStored.Code(), CResultCode::kCallFailed);
    EXPECT_EQ(notStored.Message(), QStringLiteral("요금저장중 에러발생"));
}

TEST_F(FareLookupService, PriceTypesListsWhatIsAdded)
{
    CFareService fares(App());
    const auto before = fares.PriceTypes(kHead);
    ASSERT_TRUE(before.Ok());
    // The answer is not looked at; the list read afterwards shows whether the type was added.
    fares.AddPriceType(kHead, QStringLiteral("야간요금"), QStringLiteral("메모"));
    const auto after = fares.PriceTypes(kHead);
    ASSERT_TRUE(after.Ok());
    // Compared with the count from before, since the office may already have price types.
    ASSERT_EQ(after->size(), before->size() + 1);
    bool found = false;
    for (const CFareService::tagPriceType& t : after.Value())
        if (t.strName == QStringLiteral("야간요금")) {
            found = true;
            EXPECT_TRUE(t.dtRegistered.isValid());
        }
    EXPECT_TRUE(found);
}

} // namespace
