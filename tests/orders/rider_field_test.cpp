// The order window's rider field (사번/기사명) as an operator of the demo
// office works it: the order opened from the board or from 지난오더 조회, a
// rider's number typed and Enter. A dispatch the server refuses leaves the
// field as stored and says the refusal's own reason; without the right
// 지난오더수정 the field of an earlier day's order only shows; the rider who
// takes an order over lists it in his phone-in window from when he got it.
#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindRider.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgRiderCall.h"
#include "dispatch/DispatchCommands.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "orders/board/OrderBoardCommands.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "orders/past/CDlgOldOrderList.h"
#include "orders/past/PastOrderCommands.h"
#include "controls/CRecordReportOldOlderList.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kHead = 1000;
const QString kFailed = QStringLiteral("배차에 실패하였습니다. \n오더를 확인해주세요.\n\n");

class RiderField : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CAddressSearchOpener::open = nullptr;
        Sql("DELETE FROM rider_status WHERE rider_id IN (SELECT rider_id FROM riders WHERE rider_no IN (971, 972));"
            "DELETE FROM rider_messages WHERE rider_id IN (SELECT rider_id FROM riders WHERE rider_no IN (971, 972));"
            "DELETE FROM tbOrder WHERE rider_id IN (SELECT rider_id FROM riders WHERE rider_no IN (971, 972));"
            "DELETE FROM tbOrderOld WHERE rider_id IN (SELECT rider_id FROM riders WHERE rider_no IN (971, 972));"
            "DELETE FROM riders WHERE rider_no IN (971, 972)");
        first = NewRider(971, "정첫째", "01097100001");
        second = NewRider(972, "정둘째", "01097200002");
        customer = Scalar(QStringLiteral("SELECT min(customer_id) FROM customers WHERE company_id = %1").arg(kHead))
                       .toInt();
        ASSERT_GT(customer, 0);
    }
    void TearDown() override
    {
        if (frame)
            frame->SetOrderWindows(nullptr);
        pool.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }

    static int NewRider(int number, const char* name, const char* mobile)
    {
        const int id = Scalar(QStringLiteral("INSERT INTO riders (company_id, rider_no, name, mobile, pda_phone)"
                                             " VALUES (%1, %2, '%3', '%4', '%4') RETURNING rider_id")
                                  .arg(kHead)
                                  .arg(number)
                                  .arg(QString::fromUtf8(name), QLatin1String(mobile)))
                           .toInt();
        Sql(QStringLiteral("INSERT INTO rider_status (rider_id, on_duty) VALUES (%1, true)"
                           " ON CONFLICT (rider_id) DO UPDATE SET on_duty = true")
                .arg(id));
        return id;
    }
    // An order of the office carried by `rider`, dispatched at 04:11 of the
    // day `daysAgo` days back: today's table, or the archive.
    int Order(int rider, int daysAgo = 0, int shareKind = 0)
    {
        const QString day = QStringLiteral("date_trunc('day', localtimestamp(0)) - interval '%1 days'").arg(daysAgo);
        return Scalar(QStringLiteral(
                          "INSERT INTO %1 (company_id, customer_id, customer_name, customer_phone, state, rider_id,"
                          " rider_no, rider_company_id, share_kind, start_place, dest_place, total_fare,"
                          " cutoff_company_id, dt_register, dt_receive, dt_baecha)"
                          " SELECT %2, %3, '정손님', '01012341234', 3, r.rider_id, r.rider_no, r.company_id, %5,"
                          " '역삼동', '서초동', 12000, 10, %6 + time '04:00', %6 + time '04:00', %6 + time '04:11'"
                          " FROM riders r WHERE r.rider_id = %4 RETURNING order_id")
                          .arg(daysAgo ? QStringLiteral("tbOrderOld") : QStringLiteral("tbOrder"))
                          .arg(kHead)
                          .arg(customer)
                          .arg(rider)
                          .arg(shareKind)
                          .arg(day))
            .toInt();
    }
    // The operator's login and the main window with its board, its order
    // windows and its past-order search, as the application makes them.
    void LogIn(const char* login)
    {
        CPloverApp& app = App();
        app.m_nUserID = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = '%1'")
                                   .arg(QLatin1String(login)))
                            .toInt();
        ASSERT_GT(app.m_nUserID, 0);
        app.m_nCompanyCode = kHead;
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        app.m_bRightEditPastOrder = Scalar(QStringLiteral("SELECT right_edit_past_order::integer FROM operators"
                                                          " WHERE user_id = %1")
                                               .arg(app.m_nUserID)) == QLatin1String("1");
        app.m_nServer = 1;
        app.m_strUserName = QLatin1String(login);
        app.m_nBasicCoID = -1;
        app.m_nTakeMode = 0;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        doc->LoadAllOrders();
        frame = std::make_unique<CMainFrame>(app);
        frame->SetDocument(doc.get());
        pool = std::make_unique<COrderWindowPool>(app, frame.get());
        frame->SetOrderWindows(pool.get());
        board = RegisterOrderBoardCommands(app, frame.get());
        RegisterPastOrderCommands(app, frame.get(), pool.get());
    }
    CDlgOrderNew* Shown() const
    {
        for (int i = 0; i < pool->Created(); ++i)
            if (CDlgOrderNew* w = pool->Window(i); w && w->isVisible())
                return w;
        return nullptr;
    }
    // A double click on the order's board row.
    CDlgOrderNew* OpenFromBoard(int order)
    {
        CRecordHome* row = board ? board->FindRecord(order) : nullptr;
        if (!row)
            return nullptr;
        board->OnRowDoubleClick(row, CRecordHome::kCustomer);
        return Prepared(Shown());
    }
    // 지난오더 조회, the order's day searched, a double click on its row.
    CDlgOrderNew* OpenFromPastSearch(int order, int daysAgo)
    {
        if (!frame->Commands()->Execute(219))
            return nullptr;
        auto* search = frame->findChild<CDlgOldOrderList*>();
        if (!search)
            return nullptr;
        search->m_dtStart = search->m_dtEnd = QDate::currentDate().addDays(-daysAgo);
        search->DoDataExchange(false);
        search->OnSearch();
        CReportModel* m = search->Grid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (auto* r = static_cast<CRecordReportOldOlderList*>(m->GetRecord(i)); r->m_pOrder->m_nOrderID == order) {
                search->OnRowDoubleClick(r, 3);
                return Prepared(Shown());
            }
        return nullptr;
    }
    // The rider search answers with its first row, and is counted.
    CDlgOrderNew* Prepared(CDlgOrderNew* w)
    {
        if (!w)
            return nullptr;
        w->m_pfnRunModal = [this](QDialog& d) {
            ++modals;
            if (auto* search = dynamic_cast<CDlgFindRider*>(&d)) {
                search->OnListClick(0);
                search->OnOK();
                return search->result();
            }
            return int(QDialog::Rejected);
        };
        QApplication::setActiveWindow(w);
        return w;
    }
    // The operator types a rider's number over the field and presses Enter.
    static void TypeRider(CDlgOrderNew* w, const QString& number)
    {
        auto* field = w->Ctl<QLineEdit>(901);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, number);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static QString Text(CDlgOrderNew* w, int id) { return w->Ctl<QLineEdit>(id)->text(); }
    static QString Stored(int order)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', state, rider_id) FROM (SELECT state, rider_id FROM tbOrder"
                                     " WHERE order_id = %1 UNION ALL SELECT state, rider_id FROM tbOrderOld"
                                     " WHERE order_id = %1) o")
                          .arg(order));
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<COrderWindowPool> pool;
    CViewHome* board = nullptr;
    int first = 0, second = 0, customer = 0;
    int modals = 0;
};

// The server refuses the rider typed: the window stays with the field
// showing the rider the order has, and the message says why.
TEST_F(RiderField, ARefusedDispatchLeavesTheFieldAsStoredAndSaysWhy)
{
    struct Case {
        const char* name;
        int daysAgo;   // 0: today's order, from the board; else from 지난오더 조회
        int shareKind;
        bool offDuty;
        const char* reason;
    };
    const Case cases[] = {
        {"today's order, the new rider off duty", 0, 0, true, "출근하지 않은 기사입니다."},
        {"an order shared to all 50 days ago", 50, 1, false, "45일 지난 오더는 수정하실 수 없습니다."},
    };
    LogIn("demo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("UPDATE rider_status SET on_duty = %1 WHERE rider_id = %2")
                .arg(c.offDuty ? QStringLiteral("false") : QStringLiteral("true"))
                .arg(second));
        const int order = Order(first, c.daysAgo, c.shareKind);
        doc->LoadAllOrders();
        CDlgOrderNew* w = c.daysAgo ? OpenFromPastSearch(order, c.daysAgo) : OpenFromBoard(order);
        ASSERT_TRUE(w) << qPrintable(sink.texts().join(QLatin1Char('|')));
        const QString rider = Text(w, 901), company = Text(w, 891);
        EXPECT_TRUE(rider.contains(QStringLiteral("정첫째"))) << qPrintable(rider);
        sink.clear();
        TypeRider(w, QStringLiteral("972"));
        EXPECT_EQ(sink.texts(), QStringList{kFailed + QString::fromUtf8(c.reason)});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Text(w, 901), rider);
        EXPECT_EQ(Text(w, 891), company);
        EXPECT_EQ(w->m_nRiderId, first);
        EXPECT_EQ(Stored(order), QStringLiteral("3|%1").arg(first));
        w->ResetForm();
        w->hide();
    }
}

// Without 지난오더수정 the rider field of an earlier day's order only shows,
// like the buttons that would change it: what is typed does not take, Enter
// opens no search and sends nothing. The next order of the same window is
// typed into again.
TEST_F(RiderField, WithoutThePastOrderRightTheFieldOfAnEarlierDaysOrderOnlyShows)
{
    const int past = Order(first, 3);
    const int today = Order(first);
    LogIn("hb_call1");
    ASSERT_FALSE(App().m_bRightEditPastOrder);
    CDlgOrderNew* w = OpenFromPastSearch(past, 3);
    ASSERT_TRUE(w) << qPrintable(sink.texts().join(QLatin1Char('|')));
    const QString rider = Text(w, 901);
    EXPECT_TRUE(rider.contains(QStringLiteral("정첫째"))) << qPrintable(rider);
    EXPECT_TRUE(w->Ctl<QLineEdit>(901)->isReadOnly());
    EXPECT_FALSE(w->Control(377)->isEnabled());
    sink.clear();
    TypeRider(w, QStringLiteral("972"));
    EXPECT_EQ(Text(w, 901), rider);
    EXPECT_EQ(modals, 0);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(Stored(past), QStringLiteral("3|%1").arg(first));
    w->ResetForm();
    w->hide();

    // Today's order: the field takes the rider.
    CDlgOrderNew* next = OpenFromBoard(today);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->Ctl<QLineEdit>(901)->isReadOnly());
    TypeRider(next, QStringLiteral("972"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(Stored(today), QStringLiteral("3|%1").arg(second));
}

// An order moved from one rider to another: the new rider's phone-in
// window (기사 전화) lists it dispatched when he got it, not when the first
// rider did.
TEST_F(RiderField, TheRiderWhoTakesAnOrderOverListsItFromWhenHeGotIt)
{
    const int order = Order(first);
    LogIn("demo");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    CDlgOrderNew* w = OpenFromBoard(order);
    ASSERT_TRUE(w);
    TypeRider(w, QStringLiteral("972"));
    ASSERT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    ASSERT_EQ(Stored(order), QStringLiteral("3|%1").arg(second));
    const QDateTime dispatched = QDateTime::fromString(
        Scalar(QStringLiteral("SELECT to_char(dt_baecha, 'YYYY-MM-DD\"T\"HH24:MI:SS') FROM tbOrder WHERE order_id = %1")
                   .arg(order)),
        Qt::ISODate);
    EXPECT_GE(dispatched.addSecs(1), before);

    // the new rider phones in
    frame->m_fnCreateRiderCall = RiderCallFactory(*doc, [this](int slot, const QWidget* call) {
        if (frame->m_arrRiderCall[size_t(slot)] == call)
            frame->m_arrRiderCall[size_t(slot)] = nullptr;
    });
    frame->OnIncomingCall(QStringLiteral("7001"), QStringLiteral("01097200002"), QStringLiteral("3"), -1);
    auto* call = qobject_cast<CDlgRiderCall*>(frame->m_arrRiderCall[0].data());
    ASSERT_NE(call, nullptr) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(call->m_nRiderID, second);
    const CReportModel* model = call->Grid()->GetModel();
    ASSERT_EQ(model->GetRecordCount(), 1);
    EXPECT_EQ(model->GetRecord(0)->GetItem(1)->GetCaption(nullptr), dispatched.toString(QStringLiteral("HH:mm")));
    EXPECT_NE(model->GetRecord(0)->GetItem(1)->GetCaption(nullptr), QStringLiteral("04:11"));
}

} // namespace
