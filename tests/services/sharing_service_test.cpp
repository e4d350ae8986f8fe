// The sharing service against the real server: each procedure's answers
// and what the service makes of them (code and the operator's message).
#include "core/CObjOrder.h"
#include "services/CSharingService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <functional>

namespace {

// What a result says, whatever its value.
struct Answer {
    bool ok = false;
    int code = 0;
    QString message;
};
// T is deduced from the argument and the value is dropped, so results of different types fit into
// the one table below. The braces follow the order of Answer's fields.
template <class T>
Answer Of(const CResult<T>& r)
{
    return {r.Ok(), r.Code(), r.Message()};
}

// Each of these three texts is expected from two different cases. The shortage text for sharing
// has its own wording and is written out in its case.
const QString kShortMoney = QStringLiteral("회사 콜비가 30,000원 이상이어야 이용 할수 있습니다.");
const QString kWithdrawFailed = QStringLiteral("오더 넘김취소를 실패하였습니다.");
const QString kGone = QStringLiteral("더이상 운영하지 않는 업체입니다.\n확인 후 다시 시도하세요!");

// Company 1000 (head office 1000, call centre 10, 100 000 won of call
// money) is logged in; 2000 is another head office; 5101 and 5102 are
// companies to hand over to, 5105 a deleted one.
class SharingService : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Starts each test from empty order, bookmark and call-money tables. The companies stay in
        // the database between tests, so inserting them again must do nothing instead of failing
        // on the key.
        Sql("DELETE FROM handover_bookmarks; DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty;"
            "DELETE FROM tbCoaliOrder; DELETE FROM tbOrder; DELETE FROM tbSendLog; DELETE FROM tbCallMoney;"
            "INSERT INTO companies (company_id, name, tel, share_group_id, deleted) VALUES"
            " (5101, '서울본사', '0212345678', 71, false), (5102, '강남지사', '0223456789', 72, false),"
            " (5105, '폐업퀵', '0256789012', 75, true)"
            " ON CONFLICT (company_id) DO NOTHING;");
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_company.m_nCenterCode = 10;
        App().m_strUserName = QStringLiteral("상황실");
        // Read back by user id, so it has to come after LogInToCompany has set that id.
        App().m_strLoginName =
            Scalar(QStringLiteral("SELECT login_id FROM operators WHERE user_id = %1").arg(App().m_nUserID));
        // Well above the limit of 30,000, so cases that do not concern call money are not stopped
        // by it.
        Sql(CallMoney(100000));
    }
    // The balance of centre 10, split over its two companies' ledgers.
    static QString CallMoney(int won)
    {
        // Only builds the SQL; the caller runs it. Company 1001 always gets 1000 and company 1000
        // the rest, so 30000 becomes 29000 + 1000. Neither ledger reaches the limit alone, and
        // only a sum over the centre passes.
        return QStringLiteral("DELETE FROM tbCallMoney WHERE company_id IN (1000, 1001);"
                              "INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, %1), (1001, 1000)")
            .arg(won - 1000);
    }
    // Inserts an order and returns its new id, taken from the RETURNING clause. The defaults give
    // an order of company 1000 that is neither shared nor handed over.
    static int NewOrder(int state, int shareKind = 0, int company = 1000, int passCompany = 0)
    {
        return Scalar(QStringLiteral(
                          "INSERT INTO tbOrder (company_id, state, share_kind, pass_company_id, start_place, "
                          "dest_place, total_fare, start_x, start_y, dest_x, dest_y) "
                          "VALUES (%1, %2, %3, %4, '역삼동', '서교동', 15000, 100, 200, 300, 400) "
                          "RETURNING order_id")
                          .arg(company).arg(state).arg(shareKind).arg(passCompany))
            .toInt();
    }

    RecordingMessageSink sink;
};

// One table in the order it runs: a case may rely on the ones before it.
TEST_F(SharingService, EachAnswerBecomesItsCodeAndMessage)
{
    // Each group of cases gets a received order of its own, so that a share or hand-over in one
    // does not change the starting point of another.
    const int received = NewOrder(2), received2 = NewOrder(2), received3 = NewOrder(2), received4 = NewOrder(2);
    const int dispatched = NewOrder(3);
    // Share kind 3 with company 2000 as pass company is what HandOver itself leaves behind, as the
    // rows at the end show. These two orders therefore start as already handed over, one for each
    // way of withdrawing.
    const int handed = NewOrder(2, 3, 1000, 2000), handed2 = NewOrder(2, 3, 1000, 2000);
    const int picked = NewOrder(5, 3, 1000, 2000);
    // NewOrder sets no pickup time, so it is added here to make the order fully picked up before
    // its withdrawal is tried.
    Sql(QStringLiteral("UPDATE tbOrder SET dt_pickup = localtimestamp(0) WHERE order_id = %1").arg(picked));
    // The mirror image of the handed-over orders: it belongs to 2000 and was passed to the
    // logged-in company, which still may not withdraw it.
    const int foreign = NewOrder(2, 3, 2000, 1000);
    const int unknown = 99999999;

    // One call with its expected answer. The call takes the service as an argument, because the
    // loop makes a new one for each case.
    struct Case {
        const char* name;
        int money; // the centre's call money set first; 0: as it is
        std::function<Answer(CSharingService&)> call;
        bool ok;
        int code;
        QString message;
    };
    // Pairs depend on their order: the second withdrawal, designation and removal fail because the
    // first succeeded, and the pool's value can be confirmed only after it was set. From the 29999
    // case on the money stays short until the last case sets 30000.
    const Case cases[] = {
        // sharing
        {"share a received order", 0, [&](auto& s) { return Of(s.SetShareKind(received, 1)); }, true, 0, ""},
        {"share a dispatched order", 0, [&](auto& s) { return Of(s.SetShareKind(dispatched, 1)); }, false, -1,
         ""},
        {"share an unknown order", 0, [&](auto& s) { return Of(s.SetShareKind(unknown, 1)); }, false, -2, ""},
        // hand-over
        {"hand over", 0, [&](auto& s) { return Of(s.HandOver(received2, 2000)); }, true, 0, ""},
        {"hand over a dispatched order", 0, [&](auto& s) { return Of(s.HandOver(dispatched, 2000)); }, false,
         -1, QStringLiteral("오더넘김을 할 수 없는 오더입니다.")},
        {"hand over to an unknown company", 0, [&](auto& s) { return Of(s.HandOver(received3, 99999)); },
         false, -2, QStringLiteral("오더 또는 넘길 업체를 찾을 수 없습니다.")},
        {"withdraw", 0, [&](auto& s) { return Of(s.WithdrawHandOver(handed)); }, true, 0, ""},
        {"withdraw after a cancellation", 0, [&](auto& s) { return Of(s.WithdrawHandOverOfCancelled(handed2)); },
         true, 0, ""},
        {"withdraw again", 0, [&](auto& s) { return Of(s.WithdrawHandOver(handed)); }, false,
         CSharingService::kNotHandedOver, QStringLiteral("이미 오더넘김이 취소되었습니다..")},
        {"withdraw a picked-up order", 0, [&](auto& s) { return Of(s.WithdrawHandOver(picked)); }, false,
         CSharingService::kPickedUp, QStringLiteral("픽업처리가된 오더입니다. 오더넘김 취소를 할 수 없습니다.")},
        {"withdraw an unknown order", 0, [&](auto& s) { return Of(s.WithdrawHandOverOfCancelled(unknown)); },
         false, CSharingService::kWithdrawFailed, kWithdrawFailed},
        {"withdraw another head office's order", 0, [&](auto& s) { return Of(s.WithdrawHandOver(foreign)); },
         false, CResultCode::kCallFailed, kWithdrawFailed},
        // designated companies
        {"designate", 0, [&](auto& s) { return Of(s.AddHandOverBookmark(5101, QStringLiteral("서울본사"))); },
         true, 0, QStringLiteral("등록이 되었습니다.")},
        {"designate again", 0,
         [&](auto& s) { return Of(s.AddHandOverBookmark(5101, QStringLiteral("서울본사"))); }, false, 0,
         QStringLiteral("지정업체 등록이 실패 했습니다.")},
        {"designate the company itself", 0, [&](auto& s) { return Of(s.AddHandOverBookmark(1000, "")); },
         false, -1, QStringLiteral("지정업체 등록이 실패 했습니다.")},
        {"remove", 0, [&](auto& s) { return Of(s.DeleteHandOverBookmark(5101)); }, true, 0,
         QStringLiteral("삭제 되었습니다.")},
        {"remove again", 0, [&](auto& s) { return Of(s.DeleteHandOverBookmark(5101)); }, false, 0,
         QStringLiteral("지정업체 삭제작업을 실패 했습니다.")},
        {"an operating company", 0, [&](auto& s) { return Of(s.OperatingHandOverTarget(5102)); }, true, 0, ""},
        {"a deleted company", 0, [&](auto& s) { return Of(s.OperatingHandOverTarget(5105)); }, false, 0,
         kGone},
        {"an unknown company", 0, [&](auto& s) { return Of(s.OperatingHandOverTarget(99999)); }, false,
         CResultCode::kNoRow, kGone},
        // the program company's pool
        {"into the pool", 0, [&](auto& s) { return Of(s.SetPartnerPool(received, 5)); }, true, 0, ""},
        {"a dispatched order into the pool", 0, [&](auto& s) { return Of(s.SetPartnerPool(dispatched, 5)); },
         false, -1, QStringLiteral("접수 상태의 오더만 프로그램사 공유할 수 있습니다.")},
        {"confirm the pool's value", 0, [&](auto& s) { return Of(s.ConfirmPartnerShare(received, 5)); }, true,
         0, ""},
        {"confirm what the pool does not hold", 0,
         [&](auto& s) { return Of(s.ConfirmPartnerShare(received2, 5)); }, false, 0, ""},
        // call money
        {"enough call money", 0, [&](auto& s) { return Of(s.CheckCallMoney()); }, true, 0, ""},
        {"too little call money", 29999, [&](auto& s) { return Of(s.CheckCallMoney()); }, false,
         CSharingService::kShortCallMoney, kShortMoney},
        {"share without call money", 0, [&](auto& s) { return Of(s.SetShareKind(received4, 1)); }, false,
         CSharingService::kShortCallMoney,
         QStringLiteral("회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다.")},
        {"own share without call money", 0, [&](auto& s) { return Of(s.SetShareKind(received4, 0)); }, true, 0,
         ""},
        {"hand over without call money", 0, [&](auto& s) { return Of(s.HandOver(received4, 2000)); }, false,
         CSharingService::kShortCallMoney, kShortMoney},
        {"just enough call money", 30000, [&](auto& s) { return Of(s.HandOver(received4, 2000)); }, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero means keep, not empty the ledgers. The amount set by one case thus holds for those
        // after it: at 29999 sharing and handing over are refused, while going back to the
        // company's own share is still accepted.
        if (c.money)
            Sql(CallMoney(c.money));
        // A new service for each case, so what one case leaves to the next is in the database and
        // not in the object.
        CSharingService sharing(App());
        const Answer a = c.call(sharing);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.message, c.message);
    }
    // Changes log a failed call; nothing is shown.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // What the accepted calls left.
    const auto row = [](int order) {
        return Scalar(QStringLiteral("SELECT share_kind || '/' || pass_company_id || '/' || partner_share FROM tbOrder "
                                     "WHERE order_id = %1")
                          .arg(order));
    };
    // Two accepted calls show here together: shared with kind 1, then put into the pool with 5.
    // Entering the pool did not undo the share.
    EXPECT_EQ(row(received), QStringLiteral("1/0/5"));
    EXPECT_EQ(row(received2), QStringLiteral("3/2000/0"));
    // Both ways of withdrawing end in the same state, with share kind and pass company back at 0.
    EXPECT_EQ(row(handed), QStringLiteral("0/0/0"));
    EXPECT_EQ(row(handed2), QStringLiteral("0/0/0"));
    // The refused withdrawal left the hand-over as it was.
    EXPECT_EQ(row(picked), QStringLiteral("3/2000/0"));
    // Refused at 29999 and accepted at 30000, so the limit itself is enough.
    EXPECT_EQ(row(received4), QStringLiteral("3/2000/0"));
}

TEST_F(SharingService, TheHandOverCompaniesAndTheirRows)
{
    // The deletes leave exactly one region and two companies in the tree, which the size checks
    // below count on. 5102 is placed one level under 5101.
    Sql("DELETE FROM handover_tree; DELETE FROM handover_regions;"
        "INSERT INTO handover_regions (region_id, name) VALUES (7, '서울');"
        "INSERT INTO handover_tree (company_id, region_id, level, parent_id) VALUES"
        " (5101, 7, 0, 0), (5102, 7, 1, 5101)");
    CSharingService sharing(App());
    // The name passed here is shorter than the company's own, 강남지사, so the list read below shows
    // whether it returns the bookmark's name or the company's.
    ASSERT_TRUE(sharing.AddHandOverBookmark(5102, QStringLiteral("강남")));
    const auto marks = sharing.HandOverBookmarks();
    // Stops the test if the read failed, before the list is looked into. The same guard stands
    // before each list below.
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->size(), 1u);
    EXPECT_EQ(marks->at(0).nID, 5102);
    EXPECT_EQ(marks->at(0).strName, QStringLiteral("강남"));

    const auto regions = sharing.Regions();
    ASSERT_TRUE(regions);
    ASSERT_EQ(regions->size(), 1u);
    EXPECT_EQ(regions->at(0).nID, 7);
    EXPECT_EQ(regions->at(0).strName, QStringLiteral("서울"));

    const auto tree = sharing.RegionCompanies(7);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->size(), 2u);
    // The parent 5101 comes first, so index 1 is its child. Level and parent come from the tree
    // table, name and phone from the company's row.
    EXPECT_EQ(tree->at(1).nID, 5102);
    EXPECT_EQ(tree->at(1).strName, QStringLiteral("강남지사"));
    EXPECT_EQ(tree->at(1).strPhone, QStringLiteral("0223456789"));
    EXPECT_EQ(tree->at(1).nLevel, 1);
    EXPECT_EQ(tree->at(1).nParent, 5101);
    // This is the company's share_group_id from SetUp, 72, and not a column of the tree.
    EXPECT_EQ(tree->at(1).nShareCode, 72);

    const auto target = sharing.OperatingHandOverTarget(5102);
    ASSERT_TRUE(target);
    // Here the company's own name is expected, although the same company was bookmarked above as
    // 강남.
    EXPECT_EQ(target->strName, QStringLiteral("강남지사"));
    EXPECT_EQ(target->strPhone, QStringLiteral("0223456789"));
}

} // namespace
