/*
 * Drives the order window through completion, cancellation, sharing with the program company, the
 * state menu of 당일내역, consignment, the external rider and the map position. A test usually inserts
 * an order by SQL, loads it through the document into the window, calls a handler, and then
 * compares the stored row and its log, the document's copy and the texts shown. Function hooks on
 * the window answer menus and dialogs, so nothing waits for a user. The document has to reload an
 * order before the window or a menu command uses it; SQL run after that makes the window's copy
 * stale on purpose.
 */
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "orders/entry/CDlgConsignment.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/CRecordToday.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <functional>
#include <optional>

namespace {

constexpr int kCompany = 10;
constexpr int kOther = 11;   // a company of the same head office
constexpr int kGroup = 7;
constexpr int kCustomer = 301;
constexpr int kRider = 501;

// Every command id of a menu, popups walked in place, with its caption and
// whether it is enabled.
struct MenuEntry {
    int id;
    QString caption;
    bool enabled;
    // Lets a whole menu be compared with an expected list in one step, including order, captions
    // and greying.
    bool operator==(const MenuEntry&) const = default;
};
// A popup adds no entry of its own, only its children, so the result is one flat list in display
// order. Tests can then look up a command without knowing which popup holds it.
void Walk(const QVector<CStateMenuItem>& items, QVector<MenuEntry>& out)
{
    for (const CStateMenuItem& i : items) {
        if (i.IsPopup())
            Walk(i.children, out);
        else
            out.append({i.nID, i.strCaption, i.bEnabled});
    }
}
QVector<MenuEntry> Entries(const QVector<CStateMenuItem>& items)
{
    QVector<MenuEntry> out;
    Walk(items, out);
    return out;
}
// The result points into the given list and is null when the id is missing. Callers that pass a
// temporary list use the pointer within the same expression, before the list is destroyed.
const MenuEntry* FindEntry(const QVector<MenuEntry>& entries, int id)
{
    for (const MenuEntry& e : entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

// The board's dialogs: only the free-text reason is answered.
class ReasonDialogs : public CViewHome::IStateDialogs {
public:
    // No value stands for a dismissed dialog. A value, even an empty text, stands for a confirmed
    // one.
    std::optional<QString> reason;
    int AskWhoAnswers(const QString&, bool) override { return 0; }
    bool Dispatch(const QVector<const CObjOrder*>&, const CObjOrder*, int) override { return false; }
    bool CanAskCancelReason() const override { return true; }
    bool AskCancelReason(QString& text) override
    {
        if (!reason)
            return false;
        text = *reason;
        return true;
    }
};

// Sets up two companies of one head office, a customer and a rider with a balance, and opens an
// order window for company 10. Tests set `pick` to choose a menu command and `sink.answers` to
// answer message boxes.
class CompleteCancel : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Profile access goes to a file in a temporary directory, so a test neither reads nor
        // changes the settings of the person running it. TearDown ends the override while the
        // directory still exists.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // The arg calls fill the placeholders by number and not by position in the text: %1 is 10,
        // %2 is 7, %3 is 301, %4 is 11 and %5 is 501. The upsert also sets member_state back to 1,
        // which a test that locks the company has changed, and the UPDATE puts both companies
        // under the same head office.
        Sql(QStringLiteral(
            "DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign; DELETE FROM tbOrder;"
            "DELETE FROM tbOrderOld; DELETE FROM customers; DELETE FROM biz_departments; DELETE FROM riders;"
            "DELETE FROM tbCallMoney;"
            "INSERT INTO companies (company_id, name, group_code, center_code) VALUES (%1, '본사', %2, 3), (%4, '지사', %2, 3)"
            " ON CONFLICT (company_id) DO UPDATE SET name = EXCLUDED.name, group_code = EXCLUDED.group_code,"
            " center_code = EXCLUDED.center_code, member_state = 1;"
            "UPDATE companies SET parent_code = (SELECT parent_code FROM companies WHERE company_id = %1)"
            " WHERE company_id = %4;"
            "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;"
            "INSERT INTO customers (customer_id, company_id, name, tel) VALUES (%3, %1, '단골', '01022223333');"
            "INSERT INTO riders (rider_id, company_id, rider_no, name, balance, base_charge)"
            " VALUES (%5, %1, 11, '기사', 50000, 30000);")
                .arg(kCompany).arg(kGroup).arg(kCustomer).arg(kOther).arg(kRider));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_company.m_nGroupCode = kGroup;
        app.m_strUserName = QStringLiteral("상담원");
        app.m_strLoginName = QStringLiteral("counsel");
        app.m_nShareDefault = 0;
        app.m_bRightEditPastOrder = false;
        // The reasons live in the application object, so texts set by an earlier test would
        // otherwise show up in the menus of the next one.
        app.m_strCancelReasons = {};
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        for (int id : {kCompany, kOther}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nGroupCode = kGroup;
            c->m_nCenterCode = 3;
            c->m_strName = id == kCompany ? QStringLiteral("본사") : QStringLiteral("지사");
            // The map of all companies gets a copy of both, while only company 10 also enters the
            // own-company list and map. The copy has to be made before `c` is moved away below.
            doc->m_mapAllCompany[id] = std::make_unique<CObjCompany>(*c);
            if (id == kCompany) {
                doc->m_arrOurCompany.push_back(c.get());
                doc->m_mapOurCompany[id] = std::move(c);
            }
        }
        doc->LoadAllOrders();
        dlg = std::make_unique<CDlgOrderNew>(app);
        // the menus answer from the test: the action whose command is `pick`
        dlg->m_fnRunMenu = [this](QMenu& menu, const QPoint&) -> QAction* {
            // The list is rebuilt for each menu, so `menuSeen` describes the last menu shown. It
            // stays empty when a handler returns before showing one, which the cancel tests use as
            // a check.
            menuSeen.clear();
            std::function<void(QMenu*)> walk = [&](QMenu* m) {
                for (QAction* a : m->actions()) {
                    if (a->menu())
                        walk(a->menu());
                    else
                        menuSeen.append({a->data().toInt(), a->text(), a->isEnabled()});
                }
            };
            walk(&menu);
            QAction* chosen = nullptr;
            std::function<void(QMenu*)> find = [&](QMenu* m) {
                for (QAction* a : m->actions()) {
                    // Only an enabled action can be chosen, as with a real click. If `pick` names
                    // a greyed or absent command, the result stays null and the window treats the
                    // menu as dismissed.
                    if (a->menu())
                        find(a->menu());
                    else if (a->data().toInt() == pick && a->isEnabled())
                        chosen = a;
                }
            };
            find(&menu);
            return chosen;
        };
        Open();
    }
    void TearDown() override
    {
        // The window may hold a plain pointer to the board inside the frame, and the frame has
        // been given the document. Destroying window, frame and document in this order keeps each
        // pointer valid for as long as its holder lives.
        dlg.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    void Open()
    {
        dlg->m_bInUse = true;
        dlg->show();
        dlg->SetReceiveCompany(kCompany, false);
    }
    // Tries the id as a single-line field first and falls back to a multi-line one, so tests can
    // fill both kinds of control by id.
    void Type(int id, const QString& text)
    {
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            e->setText(text);
        else
            dlg->Ctl<QPlainTextEdit>(id)->setPlainText(text);
    }
    // Inserts an order directly, without the window, so a test can start from any state. The
    // rider's company is derived from the rider: 10 when a rider is given, 0 when the rider is 0.
    int Stored(int state, int rider = 0, int share = 0, int total = 20000)
    {
        const int id = Scalar(QStringLiteral(
            "INSERT INTO tbOrder (company_id, customer_id, rider_id, rider_company_id, state, share_kind, customer_phone,"
            " customer_name, start_place, dest_place, total_fare, dt_register, dt_receive)"
            " VALUES (%1, %2, %3, %4, %5, %6, '01022223333', '홍길동', '역삼동', '서초동', %7,"
            " localtimestamp(0), localtimestamp(0)) RETURNING order_id")
                                  .arg(kCompany).arg(kCustomer).arg(rider).arg(rider ? kCompany : 0).arg(state)
                                  .arg(share).arg(total)).toInt();
        // Emptied after the insert, so a later count in this table shows what the handler under
        // test has sent and not the creation of the order.
        Sql("DELETE FROM tbSendLog");
        return id;
    }
    // The order of steps matters: the reset comes first so it cannot wipe the new id, and the
    // document fetches the row before LoadOrder, which takes no argument and goes by m_nOrderId.
    bool Load(int id)
    {
        dlg->ResetForm();
        Open();
        dlg->m_nOrderId = id;
        doc->ReloadOrder(quint32(id));
        return dlg->LoadOrder();
    }
    // PostgreSQL's concat_ws leaves out NULL columns together with their separator but keeps empty
    // texts, and shows booleans as t or f. A result such as "7|0|" therefore proves that the last
    // column is an empty text and not NULL.
    QString Row(int id, const char* cols)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM tbOrder WHERE order_id = %2")
                          .arg(QLatin1String(cols)).arg(id));
    }
    int Count(const QString& sql) { return Scalar(sql).toInt(); }
    QString LastLog(int id)
    {
        return Scalar(QStringLiteral("SELECT description FROM tbOrderLog WHERE order_id = %1 ORDER BY log_id DESC LIMIT 1")
                          .arg(id));
    }
    // A board on a main frame, for the two commands the menu leaves to it.
    ReasonDialogs* MakeBoard()
    {
        frame = std::make_unique<CMainFrame>(App());
        auto* view = new CViewHome(frame.get());
        auto dialogs = std::make_unique<ReasonDialogs>();
        ReasonDialogs* d = dialogs.get();
        view->SetStateDialogs(std::move(dialogs));
        frame->SetDocument(doc.get());
        dlg->m_pBoard = view;
        return d;
    }
    // The 당일내역 row of an order, after the page was filled for the customer.
    CReportRecord* TodayRow(int id)
    {
        dlg->m_nCustomerId = kCustomer;
        dlg->FillTodayPage();
        CReportModel* model = dlg->Ctl<CReportControl>(1010)->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordToday*>(model->GetRecord(i)); r && r->m_nOrderID == id)
                return r;
        return nullptr;
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    // Members are destroyed in reverse order of declaration, so with the window declared after the
    // document and the frame, it still goes first if TearDown has not run.
    std::unique_ptr<CDlgOrderNew> dlg;
    int pick = 0;
    QVector<MenuEntry> menuSeen;
};

// ---- 완료 -----------------------------------------------------------------------

TEST_F(CompleteCancel, CompletionRefusalsSendNothing)
{
    struct Case {
        const char* name;
        int rider;
        int partner;   // 0 or the program company's mark
        int payKind;   // pressed button: 389 card kinds
        const char* total;
        QString message;
        QString caption;
    };
    const Case cases[] = {
        {"no rider", 0, 0, 0, "20,000", QStringLiteral("기사가 없는 오더는 완료할 수 없습니다."), QString()},
        {"shared card", kRider, 15, 5, "20,000", QStringLiteral("카드건은 프로그램사 공유할 수 없습니다."),
         QStringLiteral("경고")},
        {"shared nothing to pay", kRider, 15, 0, "0", QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다."),
         QStringLiteral("경고")},
    };
    for (const Case& c : cases) {
        const int id = Stored(c.rider ? 4 : 2, c.rider);
        ASSERT_TRUE(Load(id)) << c.name;
        // The mark is set in the window after loading and is not stored, so the refusal has to
        // come from what the window holds at the time of the press.
        dlg->m_nPartnerShare = c.partner;
        if (c.payKind == 5)
            dlg->Ctl<QPushButton>(389)->setChecked(true);
        Type(2081, QString::fromUtf8(c.total));
        sink.clear();
        EXPECT_FALSE(dlg->OnBnClickedComplete()) << c.name;
        ASSERT_EQ(sink.boxes.size(), 1) << c.name;
        EXPECT_EQ(sink.boxes[0].text, c.message) << c.name;
        EXPECT_EQ(sink.boxes[0].caption, c.caption) << c.name;
        EXPECT_TRUE(dlg->isVisible()) << c.name;
        EXPECT_EQ(Row(id, "state"), c.rider ? "4" : "2") << c.name;
        // A completion writes a log row, so a count of 0 shows that the refusal happened before
        // anything reached the server.
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1").arg(id)), 0) << c.name;
    }
}

TEST_F(CompleteCancel, CompletionChangesTheOrderOnceAndReachesASecondClient)
{
    const int id = Stored(4, kRider);
    // a second client that has the order as it was
    CPloverApp other;
    other.m_dbConfig = App().m_dbConfig; // the login of the same head office
    // The second client copies the connection settings but gets a session token of its own, for
    // the same user, so it can be connected beside the first.
    other.m_dbConfig.sessionToken = TestDatabase::IssueSessionToken(DbName(), App().m_nUserID);
    ASSERT_TRUE(other.ConnectDatabase());
    other.m_nCompanyCode = kCompany;
    other.m_company.m_nGroupCode = kGroup;
    CPloverDoc otherDoc(other);
    other.m_pDoc = &otherDoc;
    // The second document loads the order while it is still in state 4. The state 6 seen there
    // later can then come only from LoadChangedOrders.
    ASSERT_TRUE(otherDoc.ReloadOrder(quint32(id)));
    ASSERT_EQ(otherDoc.FindOrder(id)->m_nState, 4);

    ASSERT_TRUE(Load(id));
    EXPECT_TRUE(dlg->Control(429)->isEnabled());
    ASSERT_TRUE(dlg->OnBnClickedComplete()) << qPrintable(sink.texts().join('|'));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(Row(id, "state, rider_id, dt_complete IS NOT NULL"), QStringLiteral("6|%1|t").arg(kRider));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1").arg(id)), 1);
    EXPECT_EQ(LastLog(id), QStringLiteral("완료"));
    // Stored emptied the send log, so this row comes from the completion. Exactly one is expected:
    // a second would mean that the change was announced twice.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbSendLog WHERE log_type = 16 AND value2 = %1").arg(id)), 1);
    EXPECT_EQ(doc->FindOrder(id)->m_nState, 6);

    // The refresh mark is moved back a minute so the completion made a moment ago surely falls
    // into the period that LoadChangedOrders asks for.
    other.m_dtLastRefresh = QDateTime::currentDateTime().addSecs(-60);
    otherDoc.LoadChangedOrders(false);
    ASSERT_TRUE(otherDoc.FindOrder(id));
    EXPECT_EQ(otherDoc.FindOrder(id)->m_nState, 6);
    // The pointer is cleared while the document still exists, because `otherDoc` is declared after
    // `other` and is therefore destroyed before it.
    other.m_pDoc = nullptr;

    // the stale window of the second operator: the order moved under it
    Sql(QStringLiteral("UPDATE tbOrder SET state = 4, dt_complete = NULL WHERE order_id = %1").arg(id));
    ASSERT_TRUE(Load(id));
    // Changed after the load, so the window still believes in state 4 while the server has 5. The
    // completion must be refused because of this difference.
    Sql(QStringLiteral("UPDATE tbOrder SET state = 5 WHERE order_id = %1").arg(id));
    sink.clear();
    // The first answer closes the notice and the second declines the reload, so the window stays
    // open with what the operator typed. The board's copy is refreshed in spite of the No, as the
    // last check shows.
    sink.answers = {IDOK, IDNO};
    EXPECT_FALSE(dlg->OnBnClickedComplete());
    EXPECT_EQ(sink.texts(), QStringList({QStringLiteral("수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요"),
                                         QStringLiteral("다른 곳에서 바뀐 오더를 지금 다시 불러오시겠습니까?\n\n"
                                                        "이 창에서 고친 내용은 사라집니다.")}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Row(id, "state"), "5");
    EXPECT_EQ(doc->FindOrder(id)->m_nState, 5); // the board shows the order as it now is
}

TEST_F(CompleteCancel, CompletionFollowsTheStateOfTheLoadedOrder)
{
    struct Case {
        int state;
        int share;
        bool complete, cancel;
    };
    // Without sharing, an order can be cancelled in the four states listed, while completion is
    // open in 3 and 6 but not in 2 and 7. Share kind 3 in state 4 turns this round: it can be
    // completed but not cancelled.
    const Case cases[] = {
        {2, 0, false, true}, {3, 0, true, true}, {6, 0, true, true}, {7, 0, false, true}, {4, 3, true, false},
    };
    for (const Case& c : cases) {
        // A rider is stored only for states 3 to 6, so that the inserted rows are plausible: the
        // cases with 2 and 7 get rider 0.
        ASSERT_TRUE(Load(Stored(c.state, c.state >= 3 && c.state <= 6 ? kRider : 0, c.share)));
        EXPECT_EQ(dlg->Control(429)->isEnabled(), c.complete) << c.state;
        EXPECT_EQ(dlg->Control(388)->isEnabled(), c.cancel) << c.state;
    }
    // a new order has neither
    dlg->ResetForm();
    Open();
    EXPECT_FALSE(dlg->Control(429)->isEnabled());
    EXPECT_FALSE(dlg->Control(388)->isEnabled());
}

// ---- 플사공유 ------------------------------------------------------------------------

TEST_F(CompleteCancel, PartnerShareTogglesOnlyInTheStatesThatAllowIt)
{
    // a new order toggles freely
    dlg->OnBnClickedPartnerShare();
    EXPECT_EQ(dlg->m_nPartnerShare, CDlgOrderNew::kPartnerShareCode);
    EXPECT_TRUE(dlg->Ctl<QPushButton>(387)->isChecked());
    dlg->OnBnClickedPartnerShare();
    EXPECT_EQ(dlg->m_nPartnerShare, 0);
    EXPECT_FALSE(dlg->Ctl<QPushButton>(387)->isChecked());
    EXPECT_TRUE(sink.boxes.isEmpty());

    const QString onlyReceived =
        QStringLiteral("접수상태에서만 프로그램사 공유할 수 있습니다.\n접수상태로 변경 후 다시 시도하세요");
    const QString onlyWaiting = QStringLiteral(
        "대기나 취소상태에서만 프로그램사 공유 해제할 수 있습니다.\n대기나 취소상태로 변경 후 다시 시도하세요");
    struct Case {
        int state;
        bool marked;      // the stored order is shared with the program company
        const char* refusal; // null: the mark changes
    };
    // The mark can be set in state 2 and removed in 0 and 7. The texts "on" and "off" name the
    // refused direction: an unmarked order in state 0 cannot be marked, and a marked one in state
    // 2 cannot be unmarked.
    const Case cases[] = {{0, false, "on"}, {0, true, nullptr}, {2, false, nullptr}, {2, true, "off"},
                          {7, true, nullptr}, {4, false, "on"}};
    for (const Case& c : cases) {
        const int id = Stored(c.state, c.state == 4 ? kRider : 0);
        // The row is stored with 1, not with kPartnerShareCode, so the checks on a loaded mark ask
        // only whether it is above 0. The exact code is expected only after the window itself has
        // set the mark.
        Sql(QStringLiteral("UPDATE tbOrder SET partner_share = %1 WHERE order_id = %2").arg(c.marked ? 1 : 0).arg(id));
        ASSERT_TRUE(Load(id));
        ASSERT_EQ(dlg->m_nPartnerShare > 0, c.marked) << c.state;
        sink.clear();
        dlg->OnBnClickedPartnerShare();
        if (c.refusal) {
            EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.refusal) == "on" ? onlyReceived : onlyWaiting})
                << c.state;
            EXPECT_EQ(dlg->m_nPartnerShare > 0, c.marked) << c.state;
        } else {
            EXPECT_TRUE(sink.boxes.isEmpty()) << c.state;
            EXPECT_EQ(dlg->m_nPartnerShare, c.marked ? 0 : CDlgOrderNew::kPartnerShareCode) << c.state;
        }
        EXPECT_EQ(dlg->Ctl<QPushButton>(387)->isChecked(), dlg->m_nPartnerShare > 0) << c.state;
    }
}

// ---- 취소 -------------------------------------------------------------------------

TEST_F(CompleteCancel, CancelClickCancelsWithTheOtherReason)
{
    const int id = Stored(3, kRider);
    ASSERT_TRUE(Load(id));
    // typed but not exchanged: the click sends the members as they stand
    Type(880, QStringLiteral("지금 쓴 적요"));
    ASSERT_TRUE(dlg->OnBnClickedCancelOrder()) << qPrintable(sink.texts().join('|'));
    // One box is expected, the question itself. Its first sentence about the dispatched rider
    // appears because the order was stored with a rider;
    // BoardCarriesOutBackStatesAndFreeTextCancellation shows the question without it.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text,
              QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n역삼동 => 서초동 : 취소상태로 변경하시겠습니까?"));
    // The mask strips the icon and default-button bits, so the check is about the Yes and No
    // buttons alone.
    EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_FALSE(dlg->isVisible());
    // Cancelling also takes the rider off the order, 501 becoming 0. The remark is empty because
    // the typed text was still only in the control and had not been read into the members.
    EXPECT_EQ(Row(id, "state, rider_id, remark"), "7|0|");
    EXPECT_EQ(LastLog(id), QStringLiteral("취소: 기타취소"));
    EXPECT_EQ(doc->FindOrder(id)->m_nState, 7);
}

TEST_F(CompleteCancel, CancelNeedsAnOrderAnAnswerAndAnAmountWhenShared)
{
    // a window without an order does nothing at all
    EXPECT_FALSE(dlg->OnBnClickedCancelOrder());
    EXPECT_FALSE(dlg->OnCancelDropDown());
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_TRUE(menuSeen.isEmpty());

    // The last argument stores a total of 0, which does no harm to an ordinary cancellation and
    // leads to a refusal only once the order is marked as shared.
    const int id = Stored(2, 0, 0, 0);
    ASSERT_TRUE(Load(id));
    sink.answers = {IDNO};
    EXPECT_FALSE(dlg->OnBnClickedCancelOrder());
    EXPECT_EQ(Row(id, "state"), "2");
    // shared with the program company and nothing to pay: refused after the question
    dlg->m_nPartnerShare = CDlgOrderNew::kPartnerShareCode;
    sink.clear();
    EXPECT_FALSE(dlg->OnBnClickedCancelOrder());
    // Text 0 is the question and text 1 the refusal that follows it. QStringList::value gives an
    // empty string when there is no such entry, so a missing message fails the check instead of
    // reading past the end.
    EXPECT_EQ(sink.texts().value(1), QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다."));
    EXPECT_EQ(Row(id, "state"), "2");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderLog"), 0);
}

TEST_F(CompleteCancel, ReasonMenuShowsTheCompanysReasonsAndSendsTheChosenOne)
{
    auto& reasons = App().m_strCancelReasons;
    reasons[0] = QStringLiteral("고객변심");
    reasons[1] = QStringLiteral("기사없음");
    reasons[4] = QStringLiteral("중복접수");
    const int id = Stored(2);
    ASSERT_TRUE(Load(id));
    Type(880, QStringLiteral("방금 쓴 적요"));
    // A reason's command is 32795 plus its index, so 32799 stands for index 4. Empty reasons are
    // left out of the menu but the others keep their numbers, which is why the expected ids jump
    // from 32796 to 32799.
    pick = 32799; // the third entry: the fifth reason
    ASSERT_TRUE(dlg->OnCancelDropDown()) << qPrintable(sink.texts().join('|'));
    const QVector<MenuEntry> expected = {
        {32795, QStringLiteral("고객변심"), true}, {32796, QStringLiteral("기사없음"), true},
        {32799, QStringLiteral("중복접수"), true}, {32804, QStringLiteral("기타사유..."), true},
        {32805, QStringLiteral("타사처리(적립)"), true}};
    EXPECT_EQ(menuSeen, expected);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("[접수] -> [취소]로 수정 하시겠습니까?")});
    EXPECT_EQ(Row(id, "state, remark"), QStringLiteral("7|방금 쓴 적요")); // the drop-down reads the form
    EXPECT_EQ(LastLog(id), QStringLiteral("취소: 중복접수"));

    // the free-text entries once the reason dialog is there
    struct Case {
        int command;
        std::optional<QString> typed; // nullopt: dialog dismissed
        const char* logged;           // null: nothing sent
    };
    // Confirming with an empty text is logged as 기타취소, and a typed text is logged as it stands. A
    // dismissed dialog sends nothing, so the order keeps state 0.
    const Case cases[] = {{32804, QString(), "취소: 기타취소"},
                          {32805, QStringLiteral("타사 처리"), "취소: 타사 처리"},
                          {32804, std::nullopt, nullptr}};
    for (const Case& c : cases) {
        const int order = Stored(0);
        ASSERT_TRUE(Load(order));
        dlg->m_fnAskCancelReason = [&](QString& text) {
            if (!c.typed)
                return false;
            text = *c.typed;
            return true;
        };
        pick = c.command;
        sink.clear();
        EXPECT_EQ(dlg->OnCancelDropDown(), c.logged != nullptr) << c.command;
        EXPECT_TRUE(FindEntry(menuSeen, c.command) && FindEntry(menuSeen, c.command)->enabled);
        EXPECT_EQ(Row(order, "state"), c.logged ? "7" : "0") << c.command;
        if (c.logged) {
            EXPECT_EQ(LastLog(order), QString::fromUtf8(c.logged)) << c.command;
        }
    }
    // dismissing the menu or answering No changes nothing
    const int order = Stored(0);
    ASSERT_TRUE(Load(order));
    // Zero matches none of the menu's commands, so the hook returns null as if the menu had been
    // closed. The second attempt does choose a reason and stops at the question, which is answered
    // with No.
    pick = 0;
    EXPECT_FALSE(dlg->OnCancelDropDown());
    pick = 32795;
    sink.answers = {IDNO};
    EXPECT_FALSE(dlg->OnCancelDropDown());
    EXPECT_EQ(Row(order, "state"), "0");
}

TEST_F(CompleteCancel, CancelRefusedByTheServerKeepsTheWindow)
{
    const int id = Stored(2);
    ASSERT_TRUE(Load(id));
    // The company is locked after the order was loaded, so the window cannot know of it and asks
    // its question as usual. The refusal can come only from the server and is therefore the second
    // text.
    Sql(QStringLiteral("UPDATE companies SET member_state = 0 WHERE company_id = %1").arg(kCompany));
    EXPECT_FALSE(dlg->OnBnClickedCancelOrder());
    EXPECT_EQ(sink.texts().value(1),
              QStringLiteral("수주회사가 잠겨 있는 오더는 수정하실수 없습니다.\n\n오더를 다시 확인해 주세요"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nState, 7);
    EXPECT_EQ(Row(id, "state"), "2");
}

// ---- the state menu of 당일내역 ---------------------------------------------------------

TEST_F(CompleteCancel, TodayMenuItemsFollowTheRowsOrder)
{
    auto& reasons = App().m_strCancelReasons;
    for (int i = 0; i < 3; ++i)
        reasons[size_t(i)] = QStringLiteral("이유%1").arg(i + 1);
    struct Case {
        int state, rider;
        bool wait, receive, progress, pickup, complete;
    };
    // Each row lists which of the five state commands are open for a state and rider. For example,
    // state 3 with a rider opens all five, while state 6 greys 1147 and 1149 and leaves 1148 open.
    const Case cases[] = {
        {2, 0, true, false, false, false, false},
        {0, 0, false, true, false, false, false},
        {3, kRider, true, true, true, true, true},
        {5, kRider, true, true, false, false, true},
        {6, kRider, true, true, false, true, false},
    };
    MakeBoard();
    for (const Case& c : cases) {
        CObjOrder o;
        o.m_nState = c.state;
        o.m_nRiderID = c.rider;
        const QVector<MenuEntry> e = Entries(dlg->TodayStateMenu(o));
        // `c` refers to the array element itself, so the difference of addresses is the index of
        // the case. It would not work if the loop copied the element.
        const int n = int(&c - cases);
        EXPECT_EQ(FindEntry(e, 1143)->enabled, c.wait) << n;
        EXPECT_EQ(FindEntry(e, 1145)->enabled, c.receive) << n;
        EXPECT_EQ(FindEntry(e, 1147)->enabled, c.progress) << n;
        EXPECT_EQ(FindEntry(e, 1148)->enabled, c.pickup) << n;
        EXPECT_EQ(FindEntry(e, 1149)->enabled, c.complete) << n;
    }
    CObjOrder o;
    QVector<int> ids;
    for (const MenuEntry& m : Entries(dlg->TodayStateMenu(o)))
        ids << m.id;
    // Three reasons are set, so the commands 32795 to 32797 appear, followed by the two free-text
    // ones and the two copy commands. A fourth reason would add 32798 between them.
    EXPECT_EQ(ids, (QVector<int>{1143, 1145, 1147, 1148, 1149, 32795, 32796, 32797, 32804, 32805, 32922, 32924}));
    EXPECT_EQ(FindEntry(Entries(dlg->TodayStateMenu(o)), 32797)->caption, QStringLiteral("이유3"));
    EXPECT_TRUE(FindEntry(Entries(dlg->TodayStateMenu(o)), 32804)->enabled);

    // without a board the two commands it carries out are greyed
    dlg->m_pBoard = nullptr;
    frame.reset();
    const QVector<MenuEntry> alone = Entries(dlg->TodayStateMenu(o));
    for (int id : {1143, 1145, 32804, 32805})
        EXPECT_FALSE(FindEntry(alone, id)->enabled) << id;
}

TEST_F(CompleteCancel, TodayMenuCommandsActOnTheRowsOrder)
{
    App().m_strCancelReasons[1] = QStringLiteral("두번째 사유");
    const int dispatched = Stored(3, kRider);
    const int received = Stored(2, kRider); // a rider noted but not dispatched yet
    // The window is given a third order on purpose. A command that took the order from the form
    // and not from the row would change this one, and the checks on the other two would fail.
    ASSERT_TRUE(Load(Stored(2)));           // the window holds another order
    // The window loads only its own order, so the document has to fetch the two others before a
    // command can find them there.
    doc->ReloadOrder(quint32(dispatched));
    doc->ReloadOrder(quint32(received));

    // 완료 상태 from the right click on the row
    ASSERT_TRUE(TodayRow(dispatched));
    pick = 1149;
    dlg->OnTodayGridRClick(TodayRow(dispatched), QPoint());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("역삼동 => 서초동 : 완료상태로 변경하시겠습니까?")});
    EXPECT_EQ(Row(dispatched, "state, rider_id"), QStringLiteral("6|%1").arg(kRider));
    EXPECT_EQ(doc->FindOrder(dispatched)->m_nState, 6);
    EXPECT_TRUE(dlg->isVisible()); // the form is not touched

    // 픽업 before the dispatch
    sink.clear();
    // Called directly, past the menu and its greying. The command has to check the state itself: a
    // rider is noted, but in state 2 there has been no dispatch, so nothing is changed.
    dlg->RunTodayStateCommand(1148, received);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("배차후 상태를 변경해 주세요.")});
    EXPECT_EQ(Row(received, "state"), "2");

    // a stale row: the order moved on the server meanwhile
    const int moved = Stored(3, kRider);
    doc->ReloadOrder(quint32(moved));
    // The document still has state 3 when the command runs, while the row is already at 4. The
    // server refuses after the question has been answered, and the document's copy is then brought
    // to 4.
    Sql(QStringLiteral("UPDATE tbOrder SET state = 4 WHERE order_id = %1").arg(moved));
    sink.clear();
    dlg->RunTodayStateCommand(1148, moved);
    EXPECT_EQ(sink.texts().value(1), QStringLiteral("수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요"));
    EXPECT_EQ(Row(moved, "state"), "4");
    EXPECT_EQ(doc->FindOrder(moved)->m_nState, 4);

    // 사유2: reason index 1 and the second reason's text
    sink.clear();
    // The command minus 32795 gives index 1, the reason set at the top of this test. The question
    // mentions a dispatched rider although the order is only in state 2, because it goes by the
    // rider noted on the order.
    dlg->RunTodayStateCommand(32796, received);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral(
                                "본 오더는 기사가 배차된 상태입니다.\n\n역삼동 => 서초동 : 취소상태로 변경하시겠습니까?")});
    EXPECT_EQ(Row(received, "state"), "7");
    EXPECT_TRUE(LastLog(received).contains(QStringLiteral("두번째 사유"))) << qPrintable(LastLog(received));

    // 신규 복사: a new order in 접수 or 대기, no question
    struct Copy {
        int command, state;
    };
    for (const Copy& c : {Copy{32922, 2}, Copy{32924, 0}}) {
        // The command returns no id for the copy, so the new order is found as the highest id
        // after the call. It must be greater than the one before, or no copy was made.
        const int before = Count("SELECT max(order_id) FROM tbOrder");
        sink.clear();
        dlg->RunTodayStateCommand(c.command, dispatched);
        EXPECT_TRUE(sink.boxes.isEmpty());
        const int copy = Count("SELECT max(order_id) FROM tbOrder");
        ASSERT_GT(copy, before);
        // The source order is completed and has rider 501 by now. The copy keeps the start place
        // but gets its state from the command, 2 or 0, and no rider.
        EXPECT_EQ(Row(copy, "state, rider_id, start_place"), QStringLiteral("%1|0|역삼동").arg(c.state));
        ASSERT_TRUE(doc->FindOrder(copy)); // announced
    }
}

TEST_F(CompleteCancel, CancellingAPickedUpHandOverTellsTheOperator)
{
    App().m_strCancelReasons[0] = QStringLiteral("고객취소");
    // Share kind 3 with a pass company marks an order handed over to company 11, and the pickup
    // time set below is what blocks taking the hand-over back. The cancellation is done first and
    // on its own, so the row ends as "7|3".
    const int id = Stored(2, 0, 3);
    Sql(QStringLiteral("UPDATE tbOrder SET pass_company_id = %1, dt_pickup = localtimestamp(0) WHERE order_id = %2")
            .arg(kOther).arg(id));
    doc->ReloadOrder(quint32(id));
    dlg->RunTodayStateCommand(32795, id);
    EXPECT_EQ(sink.texts().value(1), QStringLiteral("픽업처리가된 오더입니다. 오더넘김 취소를 할 수 없습니다."));
    // the cancellation stands, the hand-over too
    EXPECT_EQ(Row(id, "state, share_kind"), "7|3");
}

TEST_F(CompleteCancel, BoardCarriesOutBackStatesAndFreeTextCancellation)
{
    ReasonDialogs* dialogs = MakeBoard();
    const int id = Stored(3, kRider);
    doc->ReloadOrder(quint32(id));
    // Going back to state 2 also removes the rider. The later cancellation of the same order
    // therefore asks the short question, without the sentence about a dispatched rider.
    dlg->RunTodayStateCommand(1145, id);
    EXPECT_EQ(Row(id, "state, rider_id"), "2|0");
    EXPECT_EQ(doc->FindOrder(id)->m_nState, 2);

    // Set through the pointer MakeBoard returned. Without it the dialog would count as dismissed
    // and the cancellation would not go through.
    dialogs->reason = QStringLiteral("손님 부재");
    sink.clear();
    dlg->RunTodayStateCommand(32804, id);
    EXPECT_EQ(sink.texts().value(0), QStringLiteral("역삼동 => 서초동 : 취소상태로 변경하시겠습니까?"));
    EXPECT_EQ(Row(id, "state"), "7");
    EXPECT_TRUE(LastLog(id).contains(QStringLiteral("손님 부재")));
}

// ---- consignment -------------------------------------------------------------------

TEST_F(CompleteCancel, ConsignmentSavedReadBackAndDeleted)
{
    const int id = Stored(2);
    Sql(QStringLiteral("INSERT INTO tbOrderConsign (order_id, invoice_no, memo, departs, arrives)"
                       " VALUES (%1, 'A-1', '깨지기 쉬움', '2021-01-02 03:04:05', '2021-01-02 06:07:08')").arg(id));
    ASSERT_TRUE(Load(id));
    dlg->OnBnClickedConsignment();
    CDlgConsignment* c = dlg->Consignment();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(dlg->m_bConsignmentShown);
    EXPECT_EQ(c->m_strInvoiceNo, QStringLiteral("A-1"));
    EXPECT_EQ(c->m_strMemo, QStringLiteral("깨지기 쉬움"));
    EXPECT_EQ(c->Departure(), QDateTime(QDate(2021, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(c->Arrival(), QDateTime(QDate(2021, 1, 2), QTime(6, 7, 8)));

    // Enter leaves the window open
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(c->Control(2113), &enter);
    EXPECT_TRUE(c->isVisible());

    // 등록 with a departure on 5 March 2021 at 09:30
    qobject_cast<QLineEdit*>(c->Control(2113))->setText(QStringLiteral("서울 '고속'"));
    c->SetDeparture(QDateTime(QDate(2021, 3, 5), QTime(9, 30)));
    c->OnRegister();
    EXPECT_FALSE(c->isVisible());
    // Only the place and the departure were changed. The invoice number loaded from the server is
    // sent along with them and must not be lost.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', invoice_no, from_place, departs) FROM tbOrderConsign"
                                    " WHERE order_id = %1").arg(id)),
              QStringLiteral("A-1|서울 '고속'|2021-03-05 09:30:00"));
    EXPECT_EQ(Row(id, "consign_info"), "1");
    EXPECT_TRUE(dlg->m_bConsignment);
    EXPECT_TRUE(dlg->Ctl<QPushButton>(413)->isChecked());
    EXPECT_EQ(dlg->m_strConsign[1], QStringLiteral("서울 '고속'"));

    // the second press shows the window's own copy, not the server's
    Sql(QStringLiteral("UPDATE tbOrderConsign SET invoice_no = 'server' WHERE order_id = %1").arg(id));
    dlg->OnBnClickedConsignment();
    EXPECT_EQ(c->m_strInvoiceNo, QStringLiteral("A-1"));
    EXPECT_EQ(c->Departure(), QDateTime(QDate(2021, 3, 5), QTime(9, 30)));

    // 삭제: empty texts, flag 0 and the current time in the two-digit year form
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    c->OnDelete();
    EXPECT_EQ(c->m_nOrderID, 0);
    // The result must be three empty texts and two true comparisons. A NULL text would vanish from
    // concat_ws along with its separator, so "|||t|t" also proves that the texts were emptied and
    // not set to NULL.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', invoice_no, from_place, memo, departs >= '%1',"
                                    " arrives <= localtimestamp(0) + interval '2 seconds') FROM tbOrderConsign"
                                    " WHERE order_id = %2").arg(before.toString("yyyy-MM-dd HH:mm:ss")).arg(id)),
              QStringLiteral("|||t|t"));
    EXPECT_EQ(Row(id, "consign_info"), "0");
    EXPECT_FALSE(dlg->m_bConsignment);
    for (const QString& s : dlg->m_strConsign)
        EXPECT_TRUE(s.isEmpty());

    // the details of a saved order, read by a fresh window from the server
    Sql(QStringLiteral("UPDATE tbOrderConsign SET car_no = '12가3456' WHERE order_id = %1").arg(id));
    // A new dialog object has no copy of its own, so the car number written by SQL just now can
    // reach it only through the call to the server.
    CDlgConsignment fresh(App(), *dlg);
    fresh.LoadConsignment(id, false);
    EXPECT_EQ(fresh.m_strCarNo, QStringLiteral("12가3456"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(fresh.Control(2116))->text(), QStringLiteral("12가3456"));
}

TEST_F(CompleteCancel, ConsignmentOfAnUnsavedOrderOrWithoutTextsStaysOrClears)
{
    // a new order: no call, the window keeps the details
    dlg->OnBnClickedConsignment();
    CDlgConsignment* c = dlg->Consignment();
    qobject_cast<QLineEdit*>(c->Control(2112))->setText(QStringLiteral("B-2"));
    // The order has no id yet, so registering puts the texts into the window's m_strConsign and
    // makes no database call. Index 0 holds the invoice number typed into control 2112.
    c->OnRegister();
    EXPECT_EQ(dlg->m_strConsign[0], QStringLiteral("B-2"));
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderConsign"), 0);
    EXPECT_TRUE(sink.boxes.isEmpty());

    // a saved order registered with every text empty sends flag 0
    const int id = Stored(2);
    Sql(QStringLiteral("UPDATE tbOrder SET consign_info = 1 WHERE order_id = %1").arg(id));
    ASSERT_TRUE(Load(id));
    // (the single-order reload does not carry the flag: set as a full load would)
    dlg->m_bConsignment = true;
    // Passing false moves the members into the controls, so the button shows the flag that was
    // just set by hand.
    dlg->DoDataExchange(false);
    dlg->OnBnClickedConsignment();
    c = dlg->Consignment();
    // a new order's window: nothing of the order shown before
    EXPECT_TRUE(qobject_cast<QLineEdit*>(c->Control(2112))->text().isEmpty());
    c->OnRegister();
    EXPECT_FALSE(dlg->m_bConsignment);
    EXPECT_EQ(Row(id, "consign_info"), "0");
    // Registering with empty texts clears the flag on the order but still writes a consignment
    // row, so one row is expected and not none.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrderConsign WHERE order_id = %1").arg(id)), 1);
}

TEST_F(CompleteCancel, ConsignmentTimesAndOrdersAreCheckedByTheServer)
{
    const int id = Stored(2);
    // Calls the procedure without the dialog, so a test can pass an order, user or time that the
    // window would not send. The arrival is always given with a two-digit year, and 24-03-05 must
    // be stored as 2024-03-05.
    auto set = [&](int order, int user, const QString& departs) {
        return App().ExecReturn(CDbCall("ca_SetConsignment (%d, %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', %d)",
                                        order, user, QStringLiteral("x"), QString(), QString(), QString(), QString(),
                                        QString(), departs, QStringLiteral("24-03-05 12:00:00"), QStringLiteral("me"), 1));
    };
    EXPECT_EQ(set(id, App().m_nUserID, QStringLiteral("2024-03-05 12:00:00")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT arrives FROM tbOrderConsign WHERE order_id = %1").arg(id)),
              "2024-03-05 12:00:00");
    // The call returns 0 for a time that cannot be read, and LastCallFailed tells that it was an
    // error. It has to be asked after each call, since the next one replaces it.
    EXPECT_EQ(set(id, App().m_nUserID, QStringLiteral("지난주")), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_EQ(set(id, App().m_nUserID + 1, QStringLiteral("2024-03-05 12:00:00")), 0); // another operator
    EXPECT_TRUE(App().LastCallFailed());
    // an order of another head office
    Sql("INSERT INTO companies (company_id, name, parent_code) VALUES (9900, '남의 회사', 9900)"
        " ON CONFLICT (company_id) DO UPDATE SET parent_code = 9900");
    // The company has its own parent_code, 9900, so this order lies outside the operator's head
    // office. The user and the time are valid here, which leaves the order itself as the reason
    // for the refusal.
    const int foreign = Scalar("INSERT INTO tbOrder (company_id, state) VALUES (9900, 2) RETURNING order_id").toInt();
    EXPECT_EQ(set(foreign, App().m_nUserID, QStringLiteral("2024-03-05 12:00:00")), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrderConsign WHERE order_id = %1").arg(foreign)), 0);
    sink.clear();
}

// ---- external rider and the rider's position ---------------------------------------------

TEST_F(CompleteCancel, ExternalRiderGoesWithTheOrder)
{
    // 외부 needs its dialog and the dispatch request: the window sets both
    EXPECT_TRUE(dlg->Control(2085)->isEnabled());
    dlg->m_fnSendDispatch = nullptr;
    // Replacing a hook does not by itself change the button, so the update is called after each
    // change. One missing hook is enough to grey it.
    dlg->UpdateExternalRiderButton();
    EXPECT_FALSE(dlg->Control(2085)->isEnabled());
    int dispatchedFrom = -1;
    CDlgOrderNew::tagExternalRider answer;
    answer.strName = QStringLiteral("김외부");
    answer.strPhone = QStringLiteral("010-5555-6666");
    answer.strCarNo = QStringLiteral("서울12가3456");
    CDlgOrderNew::tagExternalRider seen;
    dlg->m_fnAskExternalRider = [&](CDlgOrderNew::tagExternalRider& r) {
        seen = r;
        // The whole record is replaced by the prepared answer, so the order id and the version
        // that the window passed in are saved first and put back. `seen` keeps the record as it
        // was received.
        const int keep = r.nOrderID;
        const int version = r.nVersion; // the dialog hands the version back
        r = answer;
        r.nOrderID = keep;
        r.nVersion = version;
        return true;
    };
    dlg->m_fnSendDispatch = [&](int before) {
        dispatchedFrom = before;
        return true;
    };
    dlg->UpdateExternalRiderButton();
    EXPECT_TRUE(dlg->Control(2085)->isEnabled());

    // without a rider record: the texts stay in the form and go with the save
    const int id = Stored(2);
    ASSERT_TRUE(Load(id));
    // False here means that no dispatch took place, not that the entry was lost. Without a rider
    // id the texts stay in the form, and the edit that follows stores them.
    EXPECT_FALSE(dlg->OnBnClickedExternalRider());
    EXPECT_EQ(seen.nOrderID, id);
    EXPECT_EQ(dispatchedFrom, -1);
    EXPECT_EQ(dlg->m_nState, 2);
    ASSERT_TRUE(dlg->OnBnClickedEdit()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Row(id, "out_rider_name, out_rider_phone, out_car_no"),
              QStringLiteral("김외부|010-5555-6666|서울12가3456"));
    ASSERT_TRUE(Load(id));
    EXPECT_EQ(dlg->m_strExtRiderName, QStringLiteral("김외부"));

    // with a rider record: booked under it and dispatched from the state held
    answer.nRiderID = kRider;
    answer.nRiderNo = 11;
    answer.strFoundName = QStringLiteral("기사");
    answer.strCompanyName = QStringLiteral("본사");
    EXPECT_TRUE(dlg->OnBnClickedExternalRider());
    // The hook receives the state held before the booking, 2, while the window itself has moved on
    // to 3. The rider is shown as number and found name, 11 and 기사 giving "11-기사".
    EXPECT_EQ(dispatchedFrom, 2);
    EXPECT_EQ(dlg->m_nState, 3);
    EXPECT_EQ(dlg->m_nRiderId, kRider);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(901)->text(), QStringLiteral("11-기사"));
    EXPECT_EQ(dlg->Ctl<QLineEdit>(891)->text(), QStringLiteral("본사"));

    // entered after the fact with today's receipt date: refused before any dispatch
    ASSERT_TRUE(Load(id));
    dispatchedFrom = -1;
    // Marks the order as entered after the fact while its receipt time is still today's. The check
    // comes after the dialog's answer has been taken but before the dispatch, so `dispatchedFrom`
    // stays -1.
    dlg->m_bReceiptTime = true;
    EXPECT_FALSE(dlg->OnBnClickedExternalRider());
    EXPECT_EQ(sink.texts().last(), QStringLiteral("과거오더로 추가하기 위해서는\n\n접수시간을 이전 날짜로 설정하여 주십시오."));
    EXPECT_EQ(dispatchedFrom, -1);
    EXPECT_EQ(dlg->m_nRiderId, kRider); // already taken into the form
}

TEST_F(CompleteCancel, RiderPositionCentresTheMapOnlyForAKnownPosition)
{
    QList<QPoint> centred;
    dlg->OnBnClickedRiderPosition(); // no map page, no rider: nothing
    dlg->m_fnCenterMap = [&](int x, int y) { centred << QPoint(x, y); };
    auto rider = std::make_unique<CObjRider>();
    rider->m_nRiderID = kRider;
    rider->m_nPosX = 0;
    doc->m_mapActiveRider[kRider] = std::move(rider);
    struct Case {
        int riderId;
        int x;
        bool centred;
    };
    // The first three cases each lack one thing: a rider, an entry in the document's map, and a
    // position, where x = 0 counts as unknown. Only rider 501 with x = 300 centres the map, at
    // (300, 400).
    for (const Case& c : {Case{0, 300, false}, Case{502, 300, false}, Case{kRider, 0, false}, Case{kRider, 300, true}}) {
        centred.clear();
        dlg->m_nRiderId = c.riderId;
        // The position is always written to rider 501, even in the case that asks for 502. That
        // case therefore fails for want of an entry, although a valid position exists in the map.
        doc->m_mapActiveRider[kRider]->m_nPosX = c.x;
        doc->m_mapActiveRider[kRider]->m_nPosY = 400;
        dlg->OnBnClickedRiderPosition();
        EXPECT_EQ(centred, c.centred ? QList<QPoint>{QPoint(300, 400)} : QList<QPoint>{}) << c.riderId << c.x;
    }
}

} // namespace
