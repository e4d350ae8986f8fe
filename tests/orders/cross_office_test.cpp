// Two head offices at work on one order, each through its own windows: an
// order of head office 1000 shared to every centre, taken by head office
// 2000 from its shared-dispatch list to one of its riders (once: the third
// office, 3000, that tries too is told it was taken), and an order handed
// over by 1000 to 2000 and dispatched there. The owner's board follows;
// nothing else of the owner changes. Then the server's rules of the taking
// on connections of the offices' own logins.
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "document/CPrivateConnection.h"
#include "dispatch/CDlgRiderFind.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CDlgGongUExOrder.h"
#include "orders/board/CDlgOrderPushReq.h"
#include "orders/board/CRecordExGongU.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "orders/board/OrderBoardCommands.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/COrderService.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <sqlext.h>
#include <thread>

namespace {

constexpr int kX = 300000;
constexpr int kY = 550000;
const char kTaken[] = "다른 곳에서 먼저 배차한 오더입니다.";

bool ClickRow(CReportControl* grid, const QString& text)
{
    QTreeView* view = grid->GetView();
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if (!m->data(i).toString().contains(text))
                continue;
            view->scrollTo(i);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
            return true;
        }
    return false;
}

QPushButton* Button(QWidget* parent, const QString& caption)
{
    for (QPushButton* b : parent->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Runs `act` on the modal window of type T once it shows.
template <class T>
void WhenModal(std::function<void(T&)> act, bool* seen)
{
    QTimer::singleShot(0, [act, seen] {
        auto* dlg = dynamic_cast<T*>(QApplication::activeModalWidget());
        *seen = dlg != nullptr;
        if (dlg)
            act(*dlg);
    });
}

// The dispatch window of a modal run: the rider clicked, "PDA 배차"; a
// window the dispatch leaves open (refused) is closed.
std::function<void(CDlgRiderFind&)> DispatchTo(const QString& rider, QVector<int>* listed, bool* clicked)
{
    return [rider, listed, clicked](CDlgRiderFind& find) {
        for (const CObjOrder& o : find.Orders())
            listed->append(o.m_nOrderID);
        *clicked = ClickRow(find.RiderGrid(), rider);
        if (*clicked)
            QTest::mouseClick(Button(&find, QStringLiteral("PDA 배차")), Qt::LeftButton);
        if (find.isVisible())
            find.reject();
    };
}

// Head offices 1000 (demo, centre 10, share group 1, internal circle 1),
// 2000 (nuri, centre 20, share group 1) and 3000 (centre 30, share group 2,
// internal circle 1), each with a rider on duty at the orders' start.
class CrossOffice : public SeededDbTest {
protected:
    // One office's windows as the application makes them after its login.
    struct Office {
        std::unique_ptr<CMainFrame> frame;
        std::unique_ptr<CPloverDoc> doc;
        CViewHome* board = nullptr;
        int lastLog = 0;
    };

    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // The suite shares its database: each test starts from the same rows.
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbCoaliOrder; DELETE FROM tbOrder;"
            "DELETE FROM tbOrderOwnCompany; DELETE FROM company_cutoffs; DELETE FROM rider_messages;"
            "DELETE FROM rider_status WHERE rider_id IN (SELECT rider_id FROM riders WHERE rider_no = 977);"
            "DELETE FROM riders WHERE rider_no = 977;"
            "DELETE FROM handover_bookmarks WHERE company_id = 1000;"
            "INSERT INTO handover_bookmarks (company_id, target_id, name) VALUES (1000, 2000, '누리익스프레스');"
            "INSERT INTO companies (company_id, center_code, parent_code, group_code, name, share_group_id,"
            " inner_share_id, coalition_id) VALUES (3000, 30, 3000, 3, '삼다퀵', 2, 1, NULL)"
            " ON CONFLICT (company_id) DO NOTHING;"
            "UPDATE companies SET inner_share_id = 1 WHERE company_id IN (1000, 1001);"
            "UPDATE companies SET inner_share_id = 0 WHERE company_id IN (2000, 2001);"
            "INSERT INTO tbCallMoney (company_id, amount, memo) VALUES (1000, 100000, '충전')");
        rider1 = NewRider(1000, "한빛빠름");
        rider2 = NewRider(2000, "누리빠름");
        rider3 = NewRider(3000, "삼다빠름");
        user3 = TestDatabase::FixtureOperator(DbName(), 3000);
        ASSERT_GT(user3, 0);
    }
    void TearDown() override
    {
        App().m_pDoc = nullptr;
        offices.clear();
        CProfile::SetFileOverride(QString());
        SeededDbTest::TearDown();
    }

    static int NewRider(int company, const char* name)
    {
        const int id = Scalar(QStringLiteral("INSERT INTO riders (company_id, rider_no, name, mobile, pda_phone)"
                                             " VALUES (%1, 977, '%2', '01077770%1', '01077771%1') RETURNING rider_id")
                                  .arg(company)
                                  .arg(QString::fromUtf8(name)))
                           .toInt();
        Sql(QStringLiteral("INSERT INTO rider_status (rider_id, on_duty, pos_x, pos_y) VALUES (%1, true, %2, %3)"
                           " ON CONFLICT (rider_id) DO UPDATE SET on_duty = true, pos_x = %2, pos_y = %3")
                .arg(id)
                .arg(kX)
                .arg(kY));
        return id;
    }
    // A received order of company 1000 at (kX, kY), with its customer's data.
    static int NewOrder(int shareKind)
    {
        return Scalar(QStringLiteral(
                          "INSERT INTO tbOrder (company_id, state, share_kind, cutoff_company_id, start_place,"
                          " dest_place, start_x, start_y, total_fare, customer_charge, customer_name, customer_phone,"
                          " start_name, remark) VALUES (1000, 2, %1, 10, '역삼동', '서교동', %2, %3, 15000, 17000,"
                          " '비밀고객', '0212345678', '출발상호', '적요') RETURNING order_id")
                          .arg(shareKind)
                          .arg(kX)
                          .arg(kY))
            .toInt();
    }
    // The operator of an office; its login binds the application's connection.
    int Operator(int office) const
    {
        if (office == 3000)
            return user3;
        return Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = '%1'")
                          .arg(office == 1000 ? QStringLiteral("demo") : QStringLiteral("nuri")))
            .toInt();
    }
    void LogIn(int office)
    {
        CPloverApp& app = App();
        app.m_nCompanyCode = office;
        app.m_nUserID = Operator(office);
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        app.m_strUserName = QStringLiteral("상황%1").arg(office);
        app.m_strLoginName = Scalar(QStringLiteral("SELECT login_id FROM operators WHERE user_id = %1")
                                        .arg(app.m_nUserID));
    }
    // Logs in and opens the office's main window with its board.
    Office& Open(int office)
    {
        LogIn(office);
        Office& o = offices[office];
        o.frame = std::make_unique<CMainFrame>(App());
        o.doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = o.doc.get();
        o.frame->SetDocument(o.doc.get());
        o.board = RegisterOrderBoardCommands(App(), o.frame.get());
        o.lastLog = App().m_nLastSendLogID;
        return o;
    }
    // Back to an office whose windows are open: a new login, its document
    // again, and the changed-orders read its board's refresh makes on the
    // connection (nothing changed since it: no row), which tells the server
    // the company whose orders the session sees whole.
    Office& Resume(int office)
    {
        LogIn(office);
        Office& o = offices[office];
        App().m_pDoc = o.doc.get();
        EXPECT_EQ(AppScalar(QStringLiteral("SELECT count(*) FROM ca_SGetAutoAllOrder2(%1, 0,"
                                           " to_char(localtimestamp + interval '1 hour', 'YYYY-MM-DD HH24:MI:SS'))")
                                .arg(office)),
                  QStringLiteral("0"));
        return o;
    }
    // What the office's send-log reader hands its document since it last read.
    static void FollowSendLog(Office& o)
    {
        const CResult<std::vector<SENDLOG>> rows =
            COrderService::ReadSendLog(App().m_hDbc, App().m_nCompanyCode, App().m_company.m_nGroupCode, o.lastLog);
        ASSERT_TRUE(rows.Ok());
        for (const SENDLOG& row : rows.Value()) {
            o.doc->ApplySendLog(row);
            o.lastLog = std::max(o.lastLog, row.nLogID);
        }
    }
    static QString Caption(CViewHome* board, int order, int column)
    {
        CRecordHome* row = board->FindRecord(order);
        return row ? ::Caption(*row, row->ItemIndex(column)) : QStringLiteral("<no row>");
    }
    static QString OrderRow(int order)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', company_id, state, rider_id, rider_company_id, share_kind,"
                                     " pass_company_id) FROM tbOrder WHERE order_id = %1")
                          .arg(order));
    }
    // Everything of head office 1000 but the dispatch fields of `order`: the
    // order's other fields, its other orders, riders, customers, call money,
    // SMS and riders' messages.
    static QString Office1000(int order)
    {
        return Scalar(QStringLiteral(
            "SELECT md5(concat_ws('|',"
            " (SELECT (to_jsonb(o) - 'rider_id' - 'rider_no' - 'rider_company_id' - 'state' - 'dt_baecha'"
            "   - 'row_version' - 'changed_at')::text FROM tbOrder o WHERE order_id = %1),"
            " (SELECT string_agg(to_jsonb(o)::text, ';' ORDER BY order_id) FROM tbOrder o"
            "   WHERE company_id IN (1000, 1001) AND order_id <> %1),"
            " (SELECT string_agg(to_jsonb(r)::text, ';' ORDER BY rider_id) FROM riders r"
            "   WHERE company_id IN (1000, 1001)),"
            " (SELECT count(*) || ':' || max(customer_id) FROM customers WHERE company_id IN (1000, 1001)),"
            " (SELECT sum(amount) FROM tbCallMoney WHERE company_id IN (1000, 1001)),"
            " (SELECT count(*) FROM tbSmsOutbox),"
            " (SELECT count(*) FROM rider_messages r JOIN riders x USING (rider_id)"
            "   WHERE x.company_id IN (1000, 1001))))")
                          .arg(order));
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::map<int, Office> offices;
    int rider1 = 0, rider2 = 0, rider3 = 0;
    int user3 = 0;
};

// ---- the shared-dispatch list ----------------------------------------------------------

TEST_F(CrossOffice, AnotherOfficeTakesASharedOrderFromItsListToItsOwnRiderOnce)
{
    const int order = NewOrder(1);
    Office& owner = Open(1000);
    ASSERT_TRUE(owner.board->FindRecord(order));
    EXPECT_EQ(Caption(owner.board, order, CRecordHome::kCustomer), QStringLiteral("비밀고객"));

    // Office 3000 opens its list while the order is free.
    Office& third = Open(3000);
    third.board->OnCommand(CViewHome::ID_SHARED_DISPATCH);
    CDlgGongUExOrder* thirdList = third.board->m_pSharedDispatchDlg;
    ASSERT_TRUE(thirdList && thirdList->isVisible());

    // Office 2000: 공유 배차, the order's row, 개별배차, its rider, PDA 배차.
    const QString before = Office1000(order);
    Office& taker = Open(2000);
    taker.board->OnCommand(CViewHome::ID_SHARED_DISPATCH);
    CDlgGongUExOrder* list = taker.board->m_pSharedDispatchDlg;
    ASSERT_TRUE(list && list->isVisible());
    auto rowOf = [order](CDlgGongUExOrder* dlg) -> CReportRecord* {
        CReportModel* m = dlg->Grid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (static_cast<CRecordExGongU*>(m->GetRecord(i))->Order().m_nOrderID == order)
                return m->GetRecord(i);
        return nullptr;
    };
    CReportRecord* row = rowOf(list);
    ASSERT_TRUE(row);
    // What the list holds of the order is masked.
    EXPECT_EQ(static_cast<CRecordExGongU*>(row)->Order().m_strCustomerName, QString());
    EXPECT_EQ(static_cast<CRecordExGongU*>(row)->Order().m_nCustomerCharge, 0);
    list->m_fnTrackMenu = [](const QPoint&) { return int(CDlgGongUExOrder::ID_INDIVIDUAL_DISPATCH); };
    QVector<int> listed;
    bool seen = false, clicked = false;
    sink.clear();
    WhenModal<CDlgRiderFind>(DispatchTo(QStringLiteral("누리빠름"), &listed, &clicked), &seen);
    list->OnRowRightClick(row, QPoint());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(listed, QVector<int>{order});
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|3|%1|2000|1|0").arg(rider2));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rider_messages WHERE order_id = %1 AND rider_id = %2")
                         .arg(order)
                         .arg(rider2)),
              QStringLiteral("1"));
    // The taking office holds the order as its rider's, still masked.
    const CObjOrder* taken = taker.doc->FindOrder(order);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->m_nRiderID, rider2);
    EXPECT_EQ(taken->m_strCustomerName, QString());
    EXPECT_EQ(taken->m_strCustomerPhone, QString());
    EXPECT_EQ(taken->m_nCustomerCharge, 0);

    // Office 3000 at the same time, from the row it still shows: taken.
    Resume(3000);
    CReportRecord* stale = rowOf(thirdList);
    ASSERT_TRUE(stale);
    EXPECT_EQ(static_cast<CRecordExGongU*>(stale)->Order().m_nRiderID, 0);
    thirdList->m_fnTrackMenu = [](const QPoint&) { return int(CDlgGongUExOrder::ID_INDIVIDUAL_DISPATCH); };
    listed.clear();
    sink.clear();
    WhenModal<CDlgRiderFind>(DispatchTo(QStringLiteral("삼다빠름"), &listed, &clicked), &seen);
    thirdList->OnRowRightClick(stale, QPoint());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(clicked);
    ASSERT_EQ(sink.boxes.size(), 1) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(kTaken));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("배차실패"));
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|3|%1|2000|1|0").arg(rider2));

    // The owner's board follows: the order is dispatched, to 2000's rider;
    // nothing else of office 1000 changed.
    Resume(1000);
    FollowSendLog(owner);
    const CObjOrder* held = owner.doc->FindOrder(order);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->m_nState, 3);
    EXPECT_EQ(held->m_nRiderID, rider2);
    EXPECT_TRUE(Caption(owner.board, order, CRecordHome::kState).startsWith(QStringLiteral("배차")));
    EXPECT_TRUE(Caption(owner.board, order, CRecordHome::kRiderCompany).contains(QStringLiteral("누리")))
        << qPrintable(Caption(owner.board, order, CRecordHome::kRiderCompany));
    EXPECT_EQ(Caption(owner.board, order, CRecordHome::kCustomer), QStringLiteral("비밀고객"));
    EXPECT_EQ(Office1000(order), before);
}

// ---- the hand-over ----------------------------------------------------------------------

TEST_F(CrossOffice, AnOrderHandedOverIsDispatchedByTheOfficeItWasHandedTo)
{
    const int order = NewOrder(0);
    Office& owner = Open(1000);
    ASSERT_TRUE(owner.board->FindRecord(order));
    owner.board->OnRowClick(owner.board->FindRecord(order), CRecordHome::kCustomer);

    // 오더 넘김, 요청 with the designated company: the row shows the hand-over.
    bool seen = false;
    WhenModal<CDlgOrderPushReq>([](CDlgOrderPushReq& dlg) { QTest::mouseClick(Button(&dlg, QStringLiteral("요청")),
                                                                               Qt::LeftButton); },
                                &seen);
    sink.clear();
    owner.board->ChangeOrderState(32895);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|2|0|0|3|2000"));
    EXPECT_EQ(Caption(owner.board, order, CRecordHome::kState), QStringLiteral("접수(P)"));
    EXPECT_EQ(Caption(owner.board, order, CRecordHome::kShare), QStringLiteral("패스"));
    const QString before = Office1000(order);

    // Office 2000 sees it on its board: the owner's, its customer masked (no
    // customer fare), the places and the remark there to work it.
    Office& receiver = Open(2000);
    const CObjOrder* o = receiver.doc->FindOrder(order);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->m_nCompanyID, 1000);
    EXPECT_EQ(o->m_strCustomerName, QString());
    EXPECT_EQ(o->m_nCustomerCharge, 0);
    EXPECT_EQ(o->m_nTotalFare, 15000);
    EXPECT_EQ(o->m_strStartName, QStringLiteral("출발상호"));
    EXPECT_EQ(o->m_strRemark, QStringLiteral("적요"));
    EXPECT_EQ(Caption(receiver.board, order, CRecordHome::kState), QStringLiteral("접수(P)"));

    // 개별 배차, its rider, PDA 배차.
    receiver.board->OnRowClick(receiver.board->FindRecord(order), CRecordHome::kCustomer);
    QVector<int> listed;
    bool clicked = false;
    sink.clear();
    WhenModal<CDlgRiderFind>(DispatchTo(QStringLiteral("누리빠름"), &listed, &clicked), &seen);
    receiver.board->ChangeOrderState(1146);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(listed, QVector<int>{order});
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|3|%1|2000|3|2000").arg(rider2));
    EXPECT_EQ(Caption(receiver.board, order, CRecordHome::kState), QStringLiteral("배차(P)"));

    // The owner's board follows; nothing else of it changed.
    Resume(1000);
    FollowSendLog(owner);
    ASSERT_TRUE(owner.doc->FindOrder(order));
    EXPECT_EQ(owner.doc->FindOrder(order)->m_nRiderID, rider2);
    EXPECT_EQ(Caption(owner.board, order, CRecordHome::kState), QStringLiteral("배차(P)"));
    EXPECT_EQ(Office1000(order), before);
}

// A hand-over the server refuses is told, not passed over in silence.
TEST_F(CrossOffice, AHandOverTheServerRefusesIsTold)
{
    const int order = NewOrder(0);
    Office& owner = Open(1000);
    owner.board->OnRowClick(owner.board->FindRecord(order), CRecordHome::kCustomer);
    // Dispatched meanwhile by another desk of the office.
    Sql(QStringLiteral("UPDATE tbOrder SET state = 3, rider_id = %1, rider_company_id = 1000 WHERE order_id = %2")
            .arg(rider1)
            .arg(order));
    bool seen = false;
    WhenModal<CDlgOrderPushReq>([](CDlgOrderPushReq& dlg) { QTest::mouseClick(Button(&dlg, QStringLiteral("요청")),
                                                                               Qt::LeftButton); },
                                &seen);
    sink.clear();
    owner.board->ChangeOrderState(32895);
    ASSERT_TRUE(seen);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("오더넘김을 할 수 없는 오더입니다.")});
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|3|%1|1000|0|0").arg(rider1));
    EXPECT_EQ(Caption(owner.board, order, CRecordHome::kState), QStringLiteral("배차"));
}

// ---- the server's rules, on the offices' own logins ---------------------------------------

struct Answer {
    bool ok = false;
    QString value;
    QString state;
};

Answer RunOn(SQLHDBC dbc, const QString& sql)
{
    Answer a;
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st)))
        return a;
    const SQLRETURN rc = SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS);
    if (SQL_SUCCEEDED(rc)) {
        a.ok = true;
        if (SQL_SUCCEEDED(SQLFetch(st))) {
            SQLWCHAR buf[1024] = {0};
            SQLLEN ind = 0;
            if (SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_WCHAR, buf, sizeof(buf), &ind)) && ind != SQL_NULL_DATA)
                a.value = QString::fromUtf16(reinterpret_cast<const char16_t*>(buf));
        }
    } else {
        SQLWCHAR state[6] = {0}, msg[1024] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        SQLGetDiagRecW(SQL_HANDLE_STMT, st, 1, state, &native, msg, 1024, &len);
        a.state = QString::fromUtf16(reinterpret_cast<const char16_t*>(state));
        a.value = QString::fromUtf16(reinterpret_cast<const char16_t*>(msg));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return a;
}

class CrossOfficeServer : public CrossOffice {
protected:
    std::unique_ptr<CPrivateConnection> Connect(int office)
    {
        QString err;
        CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), office, &err);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
        cfg.sessionToken = TestDatabase::IssueSessionToken(DbName(), Operator(office), &err);
        EXPECT_FALSE(cfg.sessionToken.isEmpty()) << qPrintable(err);
        auto c = std::make_unique<CPrivateConnection>();
        EXPECT_TRUE(c->Open(cfg)) << office;
        return c;
    }
    // The terminal dispatch of the dispatch window: "result|message", or the
    // SQLSTATE of a refusal raised.
    static QString Dispatch(CPrivateConnection& c, int order, int rider, int target = 3, int seenState = 2)
    {
        const Answer a = RunOn(c.Dbc(), QStringLiteral("SELECT result || '|' || message FROM ca_state0_6_209(%1, %2,"
                                                       " %3, 0, %4, '상황', 0, '', 0, 0, '')")
                                            .arg(order)
                                            .arg(seenState)
                                            .arg(target)
                                            .arg(rider));
        return a.ok ? a.value : a.state;
    }
};

// Which office may take which share, to whom: another office's order only
// when its share reaches the office, only to a rider of the office's own,
// only as a dispatch; the refused ones change nothing and lock nothing.
TEST_F(CrossOfficeServer, AnOrderIsTakenWhereItsShareReachesToTheTakersRiderOnly)
{
    struct Case {
        const char* name;
        int shareKind;
        int office;
        int rider; // 1, 2 or 3: that office's rider
        int target;
        const char* answer;
    };
    const Case cases[] = {
        {"to all, by 2000", 1, 2000, 2, 3, "1|"},
        {"to all, by 3000 by SMS's state", 1, 3000, 3, 4, "1|"},
        {"to the group, by 2000 of the group", 2, 2000, 2, 3, "1|"},
        {"to the group, by 3000 of another group", 2, 3000, 3, 3, "42501"},
        {"internally, by 3000 of the circle", 6, 3000, 3, 3, "1|"},
        {"internally, by 2000 outside it", 6, 2000, 2, 3, "42501"},
        {"not shared, by 2000", 0, 2000, 2, 3, "42501"},
        {"to all, by 2000 to 3000's rider", 1, 2000, 3, 3, "-1|자사 기사에게만 배차할 수 있습니다."},
        {"to all, by 2000 to the owner's rider", 1, 2000, 1, 3, "-1|자사 기사에게만 배차할 수 있습니다."},
        {"to all, reserved by 2000", 1, 2000, 2, 1, "-1|타사 공유 오더는 배차만 할 수 있습니다."},
    };
    auto two = Connect(2000);
    auto three = Connect(3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int order = NewOrder(c.shareKind);
        const int rider = c.rider == 1 ? rider1 : c.rider == 2 ? rider2 : rider3;
        CPrivateConnection& desk = c.office == 2000 ? *two : *three;
        EXPECT_EQ(Dispatch(desk, order, rider, c.target), QString::fromUtf8(c.answer));
        const bool done = QByteArray(c.answer).startsWith("1|");
        EXPECT_EQ(OrderRow(order), done ? QStringLiteral("1000|%1|%2|%3|%4|0")
                                              .arg(c.target)
                                              .arg(rider)
                                              .arg(c.office)
                                              .arg(c.shareKind)
                                        : QStringLiteral("1000|2|0|0|%1|0").arg(c.shareKind));
    }

    // Once taken, nobody takes it again, not even at the state it now has.
    const int order = NewOrder(1);
    EXPECT_EQ(Dispatch(*two, order, rider2), QStringLiteral("1|"));
    EXPECT_EQ(Dispatch(*three, order, rider3), QStringLiteral("-10000|") + QString::fromUtf8(kTaken));
    EXPECT_EQ(Dispatch(*three, order, rider3, 3, 3), QStringLiteral("-10000|") + QString::fromUtf8(kTaken));
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|3|%1|2000|1|0").arg(rider2));

    // A refused order is refused before it is locked: an open transaction
    // that was refused holds nothing of the owner's order.
    const int own = NewOrder(0);
    ASSERT_TRUE(RunOn(two->Dbc(), QStringLiteral("BEGIN")).ok);
    EXPECT_EQ(Dispatch(*two, own, rider2), QStringLiteral("42501"));
    auto admin = std::make_unique<CPrivateConnection>();
    ASSERT_TRUE(admin->Open(TestDatabase::Config(DbName())));
    EXPECT_EQ(RunOn(admin->Dbc(), QStringLiteral("SELECT 1 FROM tbOrder WHERE order_id = %1 FOR UPDATE NOWAIT").arg(own))
                  .value,
              QStringLiteral("1"));
    RunOn(two->Dbc(), QStringLiteral("ROLLBACK"));
}

// Two offices take one shared order at the same moment: the second waits
// for the first, and is told the order was taken.
TEST_F(CrossOfficeServer, OfTwoOfficesTakingOneSharedOrderAtOnceTheFirstWins)
{
    const int order = NewOrder(1);
    auto two = Connect(2000);
    auto three = Connect(3000);
    const int threePid = RunOn(three->Dbc(), QStringLiteral("SELECT pg_backend_pid()")).value.toInt();
    ASSERT_TRUE(RunOn(two->Dbc(), QStringLiteral("BEGIN")).ok);
    ASSERT_EQ(Dispatch(*two, order, rider2), QStringLiteral("1|"));
    auto second = std::async(std::launch::async, [&] { return Dispatch(*three, order, rider3); });
    // The second office's dispatch waits on the order the first one holds.
    bool waits = false;
    for (int i = 0; i < 200 && !waits; ++i) {
        waits = Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'")
                           .arg(threePid)) == QLatin1String("1");
        if (!waits)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_TRUE(waits);
    ASSERT_TRUE(RunOn(two->Dbc(), QStringLiteral("COMMIT")).ok);
    ASSERT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(second.get(), QStringLiteral("-10000|") + QString::fromUtf8(kTaken));
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|3|%1|2000|1|0").arg(rider2));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rider_messages WHERE order_id = %1").arg(order)),
              QStringLiteral("1"));
}

} // namespace
