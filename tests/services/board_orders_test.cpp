// The board's order commands of the order service against the real server:
// reservation, cancellation and the copy as a new order, each answer and what
// the service makes of it.
#include "services/COrderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <functional>

namespace {

// Expected word for word when a cancellation meets a moved order; a reservation refused with the
// same code, -10000, carries an empty message instead.
const QString kStale = QStringLiteral("수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요");

class BoardOrders : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the statements below would still run.
        if (HasFatalFailure())
            return;
        // Runs before each test, so no order from the seed data or an earlier test remains.
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbOrderConsign; DELETE FROM tbOrder;"
            "DELETE FROM tbSendLog");
        App().m_nCompanyCode = 1000;
        // The login must be for the company that NewOrder writes into its rows, here 1000.
        App().m_nUserID = LogInToCompany(1000);
        App().m_strUserName = QStringLiteral("상황실");
    }
    // Inserts the row directly, not through the service, so a case can start from whichever state
    // it needs; RETURNING hands back the new id.
    static int NewOrder(int state)
    {
        return Scalar(QStringLiteral("INSERT INTO tbOrder (company_id, state, start_place, dest_place, total_fare,"
                                     " customer_name, dt_receive) VALUES (1000, %1, '역삼동', '서교동', 12000, '고객',"
                                     " localtimestamp(0)) RETURNING order_id")
                          .arg(state))
            .toInt();
    }
    // Reads the stored row, so a case checks what the database holds and not only what the service
    // answered. The state comes back as text, hence "7" and not 7 in the table.
    static QString State(int order)
    {
        return Scalar(QStringLiteral("SELECT state FROM tbOrder WHERE order_id = %1").arg(order));
    }

    RecordingMessageSink sink;
};

TEST_F(BoardOrders, EachAnswerBecomesItsCodeAndMessage)
{
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    struct Case {
        const char* name;
        int state; // of the order made for the case
        // Takes the order's id because the order is made only when the case runs; adding 1000000
        // to it names an order that does not exist.
        std::function<CResult<int>(COrderService&, int order)> call;
        bool ok;
        int code;
        QString message;
        QString after; // the order's state
    };
    // In the "moved" rows the order is stored in state 2 but the call passes 0 as the state last
    // seen, so it is refused and stays in 2. Code 0 alone does not mean success: reserving an
    // unknown order gives 0 with ok false.
    const Case cases[] = {
        {"reserve", 2, [&](COrderService& s, int o) { return s.Reserve(1000, o, 2, tomorrow, false); }, true, 0, "",
         "1"},
        {"reserve a moved order", 2, [&](COrderService& s, int o) { return s.Reserve(1000, o, 0, tomorrow, false); },
         false, -10000, "", "2"},
        {"reserve an unknown order", 2,
         [&](COrderService& s, int o) { return s.Reserve(1000, o + 1000000, 2, tomorrow, false); }, false, 0, "",
         "2"},
        {"cancel with a reason", 2,
         [&](COrderService& s, int o) { return s.CancelWithReason(o, 2, 0, 1, QStringLiteral("고객취소")); }, true,
         0, "", "7"},
        {"cancel a moved order", 2,
         [&](COrderService& s, int o) { return s.CancelWithReason(o, 0, 0, 1, QStringLiteral("고객취소")); }, false,
         -10000, kStale, "2"},
        {"cancel with a text", 0,
         [&](COrderService& s, int o) { return s.CancelWithText(o, 0, 0, QStringLiteral("기타취소")); }, true, 0,
         "", "7"},
        {"cancel an unknown order", 0,
         [&](COrderService& s, int o) { return s.CancelWithText(o + 1000000, 0, 0, QStringLiteral("기타취소")); },
         false, CResultCode::kNoRow, "", "0"},
        {"copy in a state it cannot take", 2, [&](COrderService& s, int o) { return s.CopyOrder(o, 5); }, false,
         COrderService::kCopyRefused, QStringLiteral("신규 복사에 실패하였습니다\n\n 다시 시도하여 주십시오."), "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own order, so a state changed by one row cannot affect the next.
        const int order = NewOrder(c.state);
        COrderService service(App());
        const CResult<int> a = c.call(service, order);
        EXPECT_EQ(a.Ok(), c.ok);
        EXPECT_EQ(a.Code(), c.code);
        EXPECT_EQ(a.Message(), c.message);
        EXPECT_EQ(State(order), c.after);
    }
    // Refusals must come back in the result alone, with no message box raised by any case.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    // A copy is a new order in the state asked for.
    const int order = NewOrder(6);
    const CResult<int> copy = COrderService(App()).CopyOrder(order, 2);
    // Stops here on failure, as the checks below need the new order's id.
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Value(), order);
    // The source is in state 6, so 2 can only come from the argument.
    EXPECT_EQ(State(copy.Value()), QStringLiteral("2"));
}

} // namespace
