// Two head offices at work on one order, each through its own windows: an
// order of head office 1000 shared to every centre, taken by head office
// 2000 from its shared-dispatch list to one of its riders (once: the third
// office, 3000, that tries too is told it was taken), and an order handed
// over by 1000 to 2000 and dispatched there. The owner's board follows;
// nothing else of the owner changes. Then the server's rules of the taking
// on connections of the offices' own logins: what an office's open dispatch
// holds of another office, what a refusal names, the order judged again
// under its lock; and what 2000's operator sees and does in its list.
#include "controls/CDocCellSources.h"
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
    static QString Dispatch(CPrivateConnection& c, int order, int rider, int target = 3, int seenState = 2,
                            int seenRider = 0)
    {
        const Answer a = RunOn(c.Dbc(), QStringLiteral("SELECT result || '|' || message FROM ca_state0_6_209(%1, %2,"
                                                       " %3, %5, %4, '상황', 0, '', 0, 0, '')")
                                            .arg(order)
                                            .arg(seenState)
                                            .arg(target)
                                            .arg(rider)
                                            .arg(seenRider));
        return a.ok ? a.value : a.state;
    }
};

// Which office may take which share, to whom: another office's order only
// when its share reaches the office, only to a rider of the office's own,
// only as a dispatch; the refused ones are told why in Korean, change
// nothing and lock nothing.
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
        {"to the group, by 3000 of another group", 2, 3000, 3, 3, "-10000|공유 범위 밖의 오더입니다."},
        {"internally, by 3000 of the circle", 6, 3000, 3, 3, "1|"},
        {"internally, by 2000 outside it", 6, 2000, 2, 3, "-10000|공유 범위 밖의 오더입니다."},
        {"not shared, by 2000", 0, 2000, 2, 3, "-10000|공유가 해제된 오더입니다."},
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
    EXPECT_EQ(Dispatch(*two, own, rider2), QStringLiteral("-10000|공유가 해제된 오더입니다."));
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

// A dispatch of office 1000 to a rider of office 2000 that 1000's open
// transaction holds, refused or done: 2000's own calls on that rider answer
// under a lock time-out of 2 s (his deposit, his duty state, its own order
// dispatched to him), also when 1000 rolls back and dispatches again round
// after round. A refusal holds nothing, not even 1000's own order; a done
// dispatch holds the rider's row only against his deletion.
TEST_F(CrossOfficeServer, AnotherOfficesOpenDispatchHoldsUpNoCallOnTheRider)
{
    struct Case {
        const char* name;
        const char* prepare;
        const char* answer;
    };
    const Case cases[] = {
        {"refused: off duty", "UPDATE rider_status SET on_duty = false WHERE rider_id = %1",
         "-1|출근하지 않은 기사입니다."},
        {"refused: short of deposit", "UPDATE riders SET balance = 1000, base_charge = 30000 WHERE rider_id = %1",
         "-1|기사충전금이 부족합니다."},
        {"done", "SELECT %1", "1|"},
    };
    auto one = Connect(1000);
    auto two = Connect(2000);
    auto admin = std::make_unique<CPrivateConnection>();
    ASSERT_TRUE(admin->Open(TestDatabase::Config(DbName())));
    const QString probe = QStringLiteral("BEGIN; SET LOCAL lock_timeout = '2s'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("UPDATE riders SET balance = 50000, base_charge = 0, share_order_limit = 5,"
                           " own_order_limit = 5 WHERE rider_id = %1;"
                           "UPDATE rider_status SET on_duty = true WHERE rider_id = %1")
                .arg(rider2));
        Sql(QString::fromUtf8(c.prepare).arg(rider2));
        const int shared = NewOrder(1);
        const int theirs = Scalar(QStringLiteral("INSERT INTO tbOrder (company_id, state, cutoff_company_id,"
                                                 " start_place, dest_place) VALUES (2000, 2, 20, '마포동', '합정동')"
                                                 " RETURNING order_id"))
                               .toInt();
        const bool done = QByteArray(c.answer).startsWith("1|");
        const QString balance = Scalar(QStringLiteral("SELECT balance FROM riders WHERE rider_id = %1").arg(rider2));
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(RunOn(one->Dbc(), QStringLiteral("BEGIN")).ok);
            ASSERT_EQ(Dispatch(*one, shared, rider2), QString::fromUtf8(c.answer));

            ASSERT_TRUE(RunOn(two->Dbc(), probe).ok);
            const Answer deposit = RunOn(two->Dbc(), QStringLiteral("SELECT ca_RiderInCoin(%1, 0, 40000, 2000, '누리', '')")
                                                         .arg(rider2));
            EXPECT_EQ(deposit.value, QStringLiteral("1")) << qPrintable(deposit.state);
            const Answer duty = RunOn(two->Dbc(), QStringLiteral("SELECT ca_SetRiderState(%1, 1, '', 1)").arg(rider2));
            EXPECT_EQ(duty.value, QStringLiteral("1")) << qPrintable(duty.state);
            EXPECT_EQ(Dispatch(*two, theirs, rider2), QStringLiteral("1|"));
            ASSERT_TRUE(RunOn(two->Dbc(), QStringLiteral("ROLLBACK")).ok);

            // What 1000's transaction holds meanwhile, seen from outside.
            auto free = [&](const QString& sql) {
                const Answer a = RunOn(admin->Dbc(), sql + QStringLiteral(" /* corvantis:expected-error */"));
                return a.ok && a.value == QLatin1String("1");
            };
            EXPECT_TRUE(free(QStringLiteral("SELECT 1 FROM riders WHERE rider_id = %1 FOR NO KEY UPDATE NOWAIT")
                                 .arg(rider2)));
            EXPECT_TRUE(free(QStringLiteral("SELECT 1 FROM rider_status WHERE rider_id = %1 FOR UPDATE NOWAIT")
                                 .arg(rider2)));
            EXPECT_TRUE(free(QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext('corvantis.rider'), %1)::integer")
                                 .arg(rider2)));
            EXPECT_EQ(free(QStringLiteral("SELECT 1 FROM riders WHERE rider_id = %1 FOR UPDATE NOWAIT").arg(rider2)),
                      !done);
            EXPECT_EQ(free(QStringLiteral("SELECT 1 FROM tbOrder WHERE order_id = %1 FOR UPDATE NOWAIT").arg(shared)),
                      !done);
            ASSERT_TRUE(RunOn(one->Dbc(), QStringLiteral("ROLLBACK")).ok);
        }
        EXPECT_EQ(OrderRow(shared), QStringLiteral("1000|2|0|0|1|0"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT balance FROM riders WHERE rider_id = %1").arg(rider2)), balance);
    }
}

// What a refusal tells the office that dispatches: the amounts and limits of
// a rider of its own, none of another office's rider, by the dispatch window
// and by the order window alike.
TEST_F(CrossOfficeServer, ARefusalNamesNoAmountOfAnotherOfficesRider)
{
    auto one = Connect(1000);
    const QString user = QString::number(Operator(1000));
    // The order window's dispatch by the rider field (ca_SOrderBaecha207):
    // the stored order, its company, the rider, its share kind, the state
    // wanted and the operator; every other value 0.
    auto byOrderWindow = [&](int order, int rider) {
        const Answer a = RunOn(one->Dbc(), QStringLiteral(
            "SELECT concat_ws('|', result, deposit, base_deposit, reason) FROM ca_SOrderBaecha207(("
            "SELECT array_agg(CASE i WHEN 1 THEN '%1' WHEN 2 THEN '1000' WHEN 4 THEN '%2' WHEN 35 THEN '1'"
            " WHEN 56 THEN '3' WHEN 74 THEN '%3' ELSE '0' END ORDER BY i) FROM generate_series(1, 108) i)::text)")
                                               .arg(order).arg(rider).arg(user));
        return a.ok ? a.value : a.state;
    };
    auto byDispatchWindow = [&](int order, int rider) { return Dispatch(*one, order, rider); };
    struct Case {
        const char* name;
        std::function<QString(int, int)> dispatch;
        int rider; // 1 the office's own, 2 office 2000's
        const char* prepare;
        const char* answer;
    };
    const char* shortOf = "UPDATE riders SET balance = 12345, base_charge = 54321 WHERE rider_id = %1";
    const char* atLimit = "UPDATE riders SET share_order_limit = 1, own_order_limit = 1 WHERE rider_id = %1;"
                          "INSERT INTO tbOrder (company_id, state, rider_id, rider_company_id, cutoff_company_id)"
                          " SELECT company_id, 3, rider_id, company_id, 10 FROM riders WHERE rider_id = %1";
    const Case cases[] = {
        {"own rider short of deposit, dispatch window", byDispatchWindow, 1, shortOf,
         "-1|기사충전금이 부족합니다. 기사충전금:12,345원, 기본충전금: 54,321"},
        {"2000's rider short of deposit, dispatch window", byDispatchWindow, 2, shortOf, "-1|기사충전금이 부족합니다."},
        {"own rider short of deposit, order window", byOrderWindow, 1, shortOf, "-200|12345|54321|"},
        {"2000's rider short of deposit, order window", byOrderWindow, 2, shortOf, "-1|0|0|기사충전금이 부족합니다."},
        {"own rider at his limit", byDispatchWindow, 1, atLimit, "-1|배차 제한 건수(1건)를 넘었습니다."},
        {"2000's rider at his share limit", byDispatchWindow, 2, atLimit, "-1|배차 제한 건수를 넘었습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("UPDATE riders SET balance = 50000, base_charge = 0, share_order_limit = 0,"
                           " own_order_limit = 0 WHERE rider_id IN (%1, %2);"
                           "DELETE FROM tbOrder WHERE rider_id IN (%1, %2)")
                .arg(rider1).arg(rider2));
        const int rider = c.rider == 1 ? rider1 : rider2;
        Sql(QString::fromUtf8(c.prepare).arg(rider));
        const int order = NewOrder(1);
        EXPECT_EQ(c.dispatch(order, rider), QString::fromUtf8(c.answer));
        EXPECT_EQ(OrderRow(order), QStringLiteral("1000|2|0|0|1|0"));
    }
}

// A shared order changed by its owner while another office's dispatch waits
// for its lock is judged again as it is then: an inquiry (8) or a completed
// order (6) is not taken. A call that names the state the order is about to
// have is told the order is not as it says, without waiting.
TEST_F(CrossOfficeServer, ASharedOrderIsJudgedAgainUnderItsLock)
{
    const char* inquiry = "SELECT result FROM ca_state0_6_301(%1, 2, 8, 0, 0, '상황', 0, '', 0, 0)";
    struct Case {
        const char* name;
        const char* change; // the owner's, on the order %1, in its own transaction
        int seen;           // the state the taker's call names
        bool waits;
        const char* answer;
        const char* row;
    };
    const Case cases[] = {
        {"to inquiry by the owner's board", inquiry, 2, true, "-1|배차할 수 없는 상태입니다.", "1000|8|0|0|1|0"},
        {"completed without a rider", "UPDATE tbOrder SET state = 6 WHERE order_id = %1 RETURNING 1", 2, true,
         "-1|배차할 수 없는 상태입니다.", "1000|6|0|0|1|0"},
        {"to inquiry, the call naming the inquiry", inquiry, 8, false,
         "-10000|수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요", "1000|8|0|0|1|0"},
    };
    auto one = Connect(1000);
    auto two = Connect(2000);
    auto admin = std::make_unique<CPrivateConnection>();
    ASSERT_TRUE(admin->Open(TestDatabase::Config(DbName())));
    const int twoPid = RunOn(two->Dbc(), QStringLiteral("SELECT pg_backend_pid()")).value.toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int order = NewOrder(1);
        // The owner's change, not committed yet: made on the office's own
        // login, or (no procedure makes it) on the administration's.
        CPrivateConnection& owner = QByteArray(c.change).startsWith("UPDATE") ? *admin : *one;
        ASSERT_TRUE(RunOn(owner.Dbc(), QStringLiteral("BEGIN")).ok);
        ASSERT_EQ(RunOn(owner.Dbc(), QString::fromUtf8(c.change).arg(order)).value, QStringLiteral("1"));
        auto taking = std::async(std::launch::async, [&] { return Dispatch(*two, order, rider2, 3, c.seen); });
        if (c.waits) {
            bool waits = false;
            for (int i = 0; i < 200 && !waits; ++i) {
                waits = Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1"
                                              " AND wait_event_type = 'Lock'")
                                   .arg(twoPid)) == QLatin1String("1");
                if (!waits)
                    std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            EXPECT_TRUE(waits);
        } else {
            EXPECT_EQ(taking.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        }
        ASSERT_TRUE(RunOn(owner.Dbc(), QStringLiteral("COMMIT")).ok);
        ASSERT_EQ(taking.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(taking.get().toStdString(), c.answer);
        EXPECT_EQ(OrderRow(order).toStdString(), c.row);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rider_messages WHERE order_id = %1").arg(order)),
                  QStringLiteral("0"));
    }
}

// ---- what office 2000's operator sees and does ------------------------------------------

// 2000's 공유 배차 shows a rider of 1000 who carries a listed order as
// another office's rider ("◆" number-name) and his head office as the
// processing centre, never as deleted.
TEST_F(CrossOfficeServer, TheSharedListShowsTheOwnersLiveRiderAsAnotherOfficesRider)
{
    const int order = NewOrder(1);
    auto one = Connect(1000);
    ASSERT_EQ(Dispatch(*one, order, rider1), QStringLiteral("1|"));
    Office& taker = Open(2000);
    ASSERT_EQ(taker.doc->m_mapRider.count(rider1), 0u); // not one of 2000's riders
    taker.board->OnCommand(CViewHome::ID_SHARED_DISPATCH);
    CDlgGongUExOrder* list = taker.board->m_pSharedDispatchDlg;
    ASSERT_TRUE(list && list->isVisible());
    CReportModel* m = list->Grid()->GetModel();
    const CRecordExGongU* row = nullptr;
    for (int i = 0; i < m->GetRecordCount(); ++i)
        if (auto* r = static_cast<CRecordExGongU*>(m->GetRecord(i)); r->Order().m_nOrderID == order)
            row = r;
    ASSERT_TRUE(row);
    // The cells read the document the application installs for them.
    CDocCellSources sources(App(), *taker.doc);
    CCellSources::SetCurrent(&sources);
    const QString rider = ::Caption(*row, CRecordExGongU::kRider);
    CCellSources::SetCurrent(nullptr);
    EXPECT_EQ(rider.toStdString(), "◆977-한빛빠름");
    EXPECT_EQ(::Caption(*row, CRecordExGongU::kProcessingCenter).toStdString(),
              Scalar(QStringLiteral("SELECT name FROM companies WHERE company_id = 1000")).toStdString());
    EXPECT_EQ(::Caption(*row, CRecordExGongU::kCenter), QStringLiteral("*****"));
}

// The owner takes its share back while 2000's list still shows the order:
// 2000's 개별배차 is told so in Korean, and nothing changes.
TEST_F(CrossOfficeServer, AnOrderUnsharedAMomentBeforeIsRefusedWithItsReason)
{
    const int order = NewOrder(1);
    Office& taker = Open(2000);
    taker.board->OnCommand(CViewHome::ID_SHARED_DISPATCH);
    CDlgGongUExOrder* list = taker.board->m_pSharedDispatchDlg;
    ASSERT_TRUE(list);
    CReportRecord* row = nullptr;
    for (int i = 0; i < list->Grid()->GetModel()->GetRecordCount(); ++i)
        if (static_cast<CRecordExGongU*>(list->Grid()->GetModel()->GetRecord(i))->Order().m_nOrderID == order)
            row = list->Grid()->GetModel()->GetRecord(i);
    ASSERT_TRUE(row);

    auto one = Connect(1000);
    ASSERT_EQ(RunOn(one->Dbc(), QStringLiteral("SELECT ca_State_GongU_101(%1, 0, '상황')").arg(order)).value,
              QStringLiteral("1"));
    list->m_fnTrackMenu = [](const QPoint&) { return int(CDlgGongUExOrder::ID_INDIVIDUAL_DISPATCH); };
    QVector<int> listed;
    bool seen = false, clicked = false;
    sink.clear();
    WhenModal<CDlgRiderFind>(DispatchTo(QStringLiteral("누리빠름"), &listed, &clicked), &seen);
    list->OnRowRightClick(row, QPoint());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(clicked);
    ASSERT_EQ(sink.boxes.size(), 1) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("공유가 해제된 오더입니다."));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("배차실패"));
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|2|0|0|0|0"));
}

// The office that took a shared order from its 공유 배차 list moves it to
// another of its riders from the same list (개별배차 on the order's row, now
// showing its rider); the order stays its owner's, shared as it was.
TEST_F(CrossOfficeServer, TheOfficeThatTookASharedOrderMovesItToAnotherOfItsRiders)
{
    const int order = NewOrder(1);
    const int second = NewRider(2000, "누리느림");
    Sql(QStringLiteral("UPDATE riders SET mobile = '01077772222' WHERE rider_id = %1").arg(second));
    Office& taker = Open(2000);
    taker.board->OnCommand(CViewHome::ID_SHARED_DISPATCH);
    CDlgGongUExOrder* list = taker.board->m_pSharedDispatchDlg;
    ASSERT_TRUE(list);
    list->m_fnTrackMenu = [](const QPoint&) { return int(CDlgGongUExOrder::ID_INDIVIDUAL_DISPATCH); };
    auto rowOf = [&]() -> CReportRecord* {
        CReportModel* m = list->Grid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (static_cast<CRecordExGongU*>(m->GetRecord(i))->Order().m_nOrderID == order)
                return m->GetRecord(i);
        return nullptr;
    };
    for (const char* rider : {"누리빠름", "누리느림"}) {
        SCOPED_TRACE(rider);
        // 조회, the order's row, 개별배차, the rider, PDA 배차.
        QTest::mouseClick(Button(list, QStringLiteral("조회")), Qt::LeftButton);
        CReportRecord* row = rowOf();
        ASSERT_TRUE(row);
        QVector<int> listed;
        bool seen = false, clicked = false;
        sink.clear();
        WhenModal<CDlgRiderFind>(DispatchTo(QString::fromUtf8(rider), &listed, &clicked), &seen);
        list->OnRowRightClick(row, QPoint());
        ASSERT_TRUE(seen);
        EXPECT_TRUE(clicked);
        EXPECT_EQ(listed, QVector<int>{order});
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    }
    EXPECT_EQ(OrderRow(order).toStdString(), QStringLiteral("1000|3|%1|2000|1|0").arg(second).toStdString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rider_messages WHERE order_id = %1 AND rider_id = %2")
                         .arg(order)
                         .arg(second)),
              QStringLiteral("1"));

    auto two = Connect(2000);
    // To its own riders only, and only as a dispatch.
    for (int other : {rider1, rider3})
        EXPECT_EQ(Dispatch(*two, order, other, 3, 3, second), QStringLiteral("-1|자사 기사에게만 배차할 수 있습니다."));
    EXPECT_EQ(Dispatch(*two, order, rider2, 6, 3, second), QStringLiteral("-1|타사 공유 오더는 배차만 할 수 있습니다."));
    EXPECT_EQ(OrderRow(order), QStringLiteral("1000|3|%1|2000|1|0").arg(second));
}

} // namespace
