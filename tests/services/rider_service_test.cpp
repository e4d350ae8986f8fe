// The rider service against the real server: each procedure's codes to
// results, and its rows through the column tables.
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <functional>

namespace {

// Head office 700 with branch 701; 800 is another head office.
class RiderService : public DbTest {
public:
    // Companies and riders are inserted once for the whole suite, since the tests do not change
    // those rows beyond the balance. Rider 73 is retired after the insert, and 81 belongs to the
    // other head office, so both kinds of exception are at hand.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without the application there is nothing to run the SQL or the login on, so the suite's
        // data is skipped.
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile) VALUES
    (71, 700, 11, '김하나', '01011110001'), (72, 701, 12, '이두리', '01011110002'),
    (73, 701, 14, '김퇴사', '01011110003'), (81, 800, 13, '정다섯', '01011110005');
UPDATE riders SET retired = true WHERE rider_id = 73;
)SQL"));
        // The id is kept because SetChargeRight has to change the row of the very operator who is
        // logged in.
        s_operator = LogInToCompany(700);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        App().m_nCompanyCode = 700;
        // Ledger lines and balances are what the tests leave behind. Clearing both here lets the
        // deposit test count on exactly one line and a balance of 1000, whichever test ran before.
        Sql("DELETE FROM rider_coin_ledger; UPDATE riders SET balance = 0;");
        // The deposit test ends with the right withdrawn, so it is granted again before each test.
        SetChargeRight(true);
    }
    static void SetChargeRight(bool right)
    {
        Sql(QStringLiteral("UPDATE operators SET right_rider_charge = %1, name = '정운영' WHERE user_id = %2")
                .arg(right ? "true" : "false")
                .arg(s_operator));
    }
    static int s_operator;
};
int RiderService::s_operator = 0;

// One call and all that its result must say. A refusal carries the same negative number as code
// and as value, while a failed call has kCallFailed as its code and 0 as its value.
struct CodeCase {
    const char* name;
    std::function<CResult<int>(CRiderService&)> call;
    bool ok;
    int code;
    QString message;
    int value;
};

// Runs the cases in order on one service object, so what an earlier case booked is still there for
// the later ones. The optional hook runs before each case and ahead of its sink.
void CheckCodes(CRiderService& riders, const std::vector<CodeCase>& cases, const std::function<void()>& before = {})
{
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (before)
            before();
        // A new sink for each case, so a box found below belongs to this call alone.
        RecordingMessageSink sink;
        const CResult<int> r = c.call(riders);
        EXPECT_EQ(r.Ok(), c.ok);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_EQ(r.Message(), c.message);
        EXPECT_EQ(r.Value(), c.value);
        // Separates an answer that says no, such as -5, from a call that did not go through: only
        // the latter may set the flag, and it must be reset by the next call that does go through.
        EXPECT_EQ(riders.LastCallFailed(), c.code == CResultCode::kCallFailed);
        // These calls log a failure: the operator sees only the message.
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    }
}

TEST_F(RiderService, DepositCodes)
{
    CRiderService riders(App());
    const QString noRight = QStringLiteral("기사 충전 권한이 없습니다.");
    const QString badAmount = QStringLiteral("입금할 수 없는 금액입니다.");
    auto deposit = [](int rider, int kind, int amount, int company = 700) {
        // Captured by value because the parameters of deposit are gone by the time CheckCodes runs
        // the call.
        return [=](CRiderService& s) { return s.Deposit(rider, kind, amount, company, "운영", "메모"); };
    };
    // The first case leaves rider 71 with 1000, and the later ones build on it: taking off 5000 is
    // more than that, and adding 2147483647 would pass the top of a 32-bit int.
    CheckCodes(riders, {
        {"booked", deposit(71, 1, 1000), true, 0, QString(), 1},
        {"nothing", deposit(71, 1, 0), false, -5, badAmount, -5},
        {"a take-off past the balance", deposit(71, 0, -5000), false, -2, QStringLiteral("충전금이 부족합니다."), -2},
        {"a take-off from a branch's rider", deposit(72, 0, -5), false, -3,
         QStringLiteral("타기사는 마이너스 충전할 수 없습니다."), -3},
        {"past the balance's range", deposit(71, 1, 2147483647), false, -5, badAmount, -5},
        {"no such rider", deposit(99, 1, 1000), false, -4, QStringLiteral("기사 정보를 찾을 수 없습니다."), -4},
        {"kind", deposit(71, 9, 1000), false, -6, QStringLiteral("입금할 수 없는 구분입니다."), -6},
        {"another head office's rider", deposit(81, 1, 1000), false, CResultCode::kCallFailed, QString(), 0},
        {"another head office's company", deposit(71, 1, 1000, 800), false, CResultCode::kCallFailed, QString(), 0},
    });
    // Nine calls, but only the first may leave a trace: a balance of 1000 and a single ledger line
    // with its memo.
    EXPECT_EQ(Scalar("SELECT balance FROM riders WHERE rider_id = 71"), "1000");
    EXPECT_EQ(Scalar("SELECT count(*) || '/' || min(memo) FROM rider_coin_ledger"), QStringLiteral("1/메모"));

    SetChargeRight(false);
    // The same service object is used again, so the refusal shows that the right is looked up at
    // the call and not remembered from the deposits above.
    CheckCodes(riders, {{"without the right", deposit(71, 1, 1000), false, -1, noRight, -1}});
    EXPECT_EQ(CRiderService::DepositRefusal(-1), noRight);
    // Only refusals have a text; 1, the value of a booked deposit, and 0 give an empty string.
    EXPECT_TRUE(CRiderService::DepositRefusal(1).isEmpty());
    EXPECT_TRUE(CRiderService::DepositRefusal(0).isEmpty());
}

TEST_F(RiderService, StateCodes)
{
    CRiderService riders(App());
    // One text serves both ways of failing: the answer 0 for a rider who does not exist and the
    // failed call for another office's rider.
    const QString failed = CRiderService::StateFailedText();
    EXPECT_EQ(failed, QStringLiteral("상태 변경에 실패했습니다. 다시시도 하세요!"));
    CheckCodes(riders, {
        {"on duty", [](CRiderService& s) { return s.SetDuty(71, true); }, true, 0, QString(), 1},
        {"off duty", [](CRiderService& s) { return s.SetDuty(72, false); }, true, 0, QString(), 1},
        {"duty of no rider", [](CRiderService& s) { return s.SetDuty(99, true); }, false, 0, failed, 0},
        {"duty of another office's rider", [](CRiderService& s) { return s.SetDuty(81, true); }, false,
         CResultCode::kCallFailed, failed, 0},
        {"state and place", [](CRiderService& s) { return s.SetState(72, 1, QStringLiteral("서초동")); }, true, 0,
         QString(), 1},
        {"state of no rider", [](CRiderService& s) { return s.SetState(99, 1, QStringLiteral("서초동")); }, false, 0,
         failed, 0},
        {"state of another office's rider", [](CRiderService& s) { return s.SetState(81, 1, QString()); }, false,
         CResultCode::kCallFailed, failed, 0},
    });
    // Rider 72 was first set off duty and then given state 1 with a place, so the row ends as true
    // with 서초동. Rider 81 shows nothing of the two refused calls. The ORDER BY inside the aggregate
    // keeps the text stable.
    EXPECT_EQ(Scalar("SELECT string_agg(rider_id || ':' || on_duty || ':' || reg_place, ',' ORDER BY rider_id) "
                     "FROM rider_status WHERE rider_id IN (71, 72, 81)"),
              QStringLiteral("71:true:,72:true:서초동,81:false:"));
}

TEST_F(RiderService, FindsRidersByNumberOrNameWithinTheHeadOffice)
{
    CRiderService riders(App());
    // Asked from branch 701, yet rider 71 of the head office 700 is found as well: the search
    // spans the whole head office. A retired rider is listed too, marked by bLeft.
    const auto byName = riders.FindRiders(701, 1, QStringLiteral("김"), 0);
    ASSERT_TRUE(byName.Ok());
    ASSERT_EQ(byName->size(), 2u);
    // Working riders first.
    EXPECT_EQ((*byName)[0].nRiderID, 71);
    EXPECT_EQ((*byName)[0].strCompany, QStringLiteral("한빛본사"));
    EXPECT_EQ((*byName)[0].strName, QStringLiteral("김하나"));
    EXPECT_EQ((*byName)[0].strNumber, "11");
    EXPECT_FALSE((*byName)[0].bLeft);
    EXPECT_EQ((*byName)[1].nRiderID, 73);
    EXPECT_TRUE((*byName)[1].bLeft);

    const auto byNumber = riders.FindRiders(700, 0, QString(), 13);
    ASSERT_TRUE(byNumber.Ok());
    EXPECT_TRUE(byNumber->empty()); // number 13 is another head office's

    const auto info = riders.RiderInfo(72);
    ASSERT_TRUE(info.Ok());
    EXPECT_EQ(info->strName, QStringLiteral("이두리"));
    EXPECT_EQ(info->nNumber, 12);
    // A single rider who is not found is a failure with kNoRow, unlike the list search above,
    // where no match is a success with no rows.
    EXPECT_EQ(riders.RiderInfo(99).Code(), CResultCode::kNoRow);
}

TEST_F(RiderService, TheLedgerCarriesTheBalanceAndAFailureShowsItsRecordsWithoutAReconnect)
{
    // The rider's balance of 12345 deliberately differs from the last ledger balance of 4800, so
    // the test can tell which of the two the result carries.
    Sql(QString::fromUtf8(R"SQL(
UPDATE riders SET balance = 12345 WHERE rider_id = 71;
INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, booked_at) VALUES
    (71, 700, 1, 5000, 5000, '첫 입금', '2026-03-01 09:00'),
    (71, 700, 0, -300, 4700, '', '2026-03-02 06:59'),
    (71, 700, 1, 100, 4800, '다음날', '2026-03-02 07:00');
)SQL"));
    CRiderService riders(App());
    // The end of the range is exclusive: the line of 06:59 is in and the one of 07:00 is out,
    // which leaves two of three. Empty kind flags let kinds 1 and 0 both through, whereas five
    // zeros below let none through.
    const auto ledger =
        riders.CoinLedger(QStringLiteral("2026-03-01 00:00"), QStringLiteral("2026-03-02 07:00"), 71, {});
    ASSERT_TRUE(ledger.Ok());
    EXPECT_EQ(ledger->nBalance, 12345);
    ASSERT_EQ(ledger->rows.size(), 2u);
    EXPECT_EQ(ledger->rows[0].dtWhen, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    EXPECT_EQ(ledger->rows[0].nAmount, 5000);
    EXPECT_EQ(ledger->rows[0].strMemo, QStringLiteral("첫 입금"));
    EXPECT_EQ(ledger->rows[1].nKind, 0);
    EXPECT_EQ(ledger->rows[1].nAmount, -300);
    EXPECT_EQ(ledger->rows[1].nBalance, 4700);

    // No kind ticked: no lines, the balance all the same.
    const auto none = riders.CoinLedger(QStringLiteral("2026-03-01 00:00"), QStringLiteral("2026-03-03 07:00"), 71,
                                        {0, 0, 0, 0, 0});
    ASSERT_TRUE(none.Ok());
    EXPECT_TRUE(none->rows.empty());
    EXPECT_EQ(none->nBalance, 12345);

    // Created only now, so the boxes can come from nothing but the refused read that follows.
    RecordingMessageSink sink;
    const quint64 generation = App().ConnectionGeneration();
    const auto refused = riders.CoinLedger(QStringLiteral("2026-03-01 00:00"), QStringLiteral("2026-03-02 07:00"), 81,
                                           {});
    EXPECT_TRUE(refused.CallFailed());
    // A failed result can still be read: its value is an empty ledger with a balance of 0, not
    // what the previous call returned.
    EXPECT_TRUE(refused->rows.empty());
    EXPECT_EQ(refused->nBalance, 0);
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("진단 정보"));
    // An unchanged generation means that the refusal was not taken for a lost connection.
    EXPECT_EQ(App().ConnectionGeneration(), generation);
}

} // namespace
