// The rider list page's commands and rider menu over the real database:
// command routing and states per page kind, the delete (the first selected
// rider only, refused for another head office), the balance totals, the
// panes, the SMS pane, the duty report, the history, the quick deposit's
// balance read, the double click and the Excel export.
#include "controls/ExportReportToExcel.h"
#include "core/CObjCompany.h"
#include "core/CObjRiderDetail.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgSetRiderState.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneRiderCallCnt.h"
#include "mainframe/CPaneRiderCoin.h"
#include "mainframe/CPaneSms.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "platform/CWorkbookReader.h"
#include "riders/CDlgRiderHistory.h"
#include "riders/CRecordRiderDetail.h"
#include "riders/CRiderOpeners.h"
#include "riders/CTabRider.h"
#include "riders/CViewRider.h"
#include "riders/RiderCommands.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

namespace {

// Head office 700 with branch 701; 800 is another head office.
class RiderListCommands : public DbTest {
public:
    // Creates what the whole suite shares: the three companies and one operator of head office
    // 700. Neither is rebuilt per test, so SetUp resets only the riders, their logs and the
    // operator's admin right.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without s_app neither the companies nor the operator are created, and s_operator stays
        // 0.
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name, tel) VALUES
    (700, 70, 700, 7, '한빛본사', '0215881234'), (701, 70, 700, 7, '한빛지사', ''), (800, 80, 800, 8, '남의본사', '');
)SQL"));
        s_operator = LogInToCompany(700);
    }

protected:
    // Tests switch rights off and change or delete riders, so the session fields and the rows are
    // put back to one known state each time. A new test that changes another App() field has to
    // have it reset here too.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Set before any page exists, so that settings read or written through the profile go to
        // this test's own temporary folder.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        // The session's flag and the operators.right_rider_admin column are separate. Tests that
        // need a refusal from the database clear only the column and leave this flag true.
        App().m_bRightRiderAdmin = true;
        App().m_bRightRiderCharge = true;
        App().m_bRightExcel = true;
        App().m_bRightRiderCount = false;
        App().m_bSpecialLogin = false;
        App().m_nQuickRiderInfoMode = 0;
        App().m_nServer = 1;
        App().m_strLoginName = QStringLiteral("hanbit");
        App().m_strUserName = QString::fromUtf8("홍길동");
        App().m_company.m_nCompanyID = 700;
        App().m_company.m_strTel = QStringLiteral("0215881234");
        // The working list of head office 700 is riders 71 and 72, which makes 3,000 + 7,000 =
        // 10,000. Rider 73 is retired and shows up only in the wider search; 81 belongs to head
        // office 800. The dependent tables are emptied before riders. ON CONFLICT covers the case
        // where a status row for 71 is already there when this insert runs.
        Sql(QString::fromUtf8(R"SQL(
DELETE FROM rider_coin_ledger; DELETE FROM rider_status; DELETE FROM rider_delete_log; DELETE FROM riders;
DELETE FROM customer_export_log;
INSERT INTO riders (rider_id, company_id, rider_no, name, pda_phone, mobile, balance, retired) VALUES
    (71, 700, 12, '김하나', '01011112222', '010-1111-2222', 3000, false),
    (72, 701, 13, '이두리', '', '02-123-4567', 7000, false),
    (73, 700, 11, '박세나', '01033334444', '', -500, true),
    (81, 800, 15, '정다섯', '01077778888', '', 900, false);
INSERT INTO rider_status (rider_id, on_duty) VALUES (71, true)
    ON CONFLICT (rider_id) DO UPDATE SET on_duty = EXCLUDED.on_duty;
UPDATE operators SET right_rider_admin = true WHERE user_id = %1;
)SQL").arg(s_operator));
    }
    // Takes things down in the reverse order of ShowPage: the frame goes while the document still
    // exists, and App() drops its pointer before the document is freed.
    void TearDown() override
    {
        // The openers are static and the tests' lambdas capture local variables by reference, so
        // they must not outlive the test that set them.
        CRiderOpeners::riderRecord = nullptr;
        CRiderOpeners::riderCoin = nullptr;
        CRiderOpeners::bulkRider = nullptr;
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }

    // A frame with the riders section; the rider search page shown.
    CTabRider* ShowPage()
    {
        // The document has to be in App() with its companies filled in before the frame and its
        // pages are built. Returns null when the view or the search page is not found, which is
        // why the tests start with ASSERT_TRUE(ShowPage()).
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        for (auto [id, name] : {std::pair{700, "한빛본사"}, std::pair{701, "한빛지사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            // The array holds plain pointers and the map owns the objects. The pointer is taken
            // before the move empties c; the object itself stays at the same address.
            doc->m_arrOurCompany.push_back(c.get());
            doc->m_mapOurCompany[id] = std::move(c);
        }
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        RegisterRiderCommands(App(), frame.get());
        frame->SwitchView(CMainFrame::TabRider);
        auto* view = qobject_cast<CViewRider*>(frame->FindMainView(CMainFrame::TabRider));
        page = view ? qobject_cast<CTabRider*>(view->FindPage(CViewRider::PageSearch)) : nullptr;
        return page;
    }
    // Finds a record by rider ID in the model, hidden rows included, so a row can be found and
    // still not be visible. Returns null when no record has that ID.
    CRecordRiderDetail* Row(int riderID) const
    {
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordRiderDetail*>(model->GetRecord(i)); r && r->m_nRiderID == riderID)
                return r;
        return nullptr;
    }
    // The totals record carries rider ID 0, so the same lookup finds it.
    CRecordRiderDetail* TotalRow() const { return Row(0); }
    // Replaces the selection with the given riders. ASSERT_NE needs a void function and leaves
    // only this helper, so the calling test goes on after a missing row.
    void Select(std::initializer_list<int> ids)
    {
        CReportControl* grid = page->GetReportCtrl();
        grid->ClearSelection();
        for (int id : ids) {
            CRecordRiderDetail* r = Row(id);
            ASSERT_NE(r, nullptr) << id;
            // The Select flag adds to what is already selected, which lets the loop build up a
            // selection of several rows; Rows extends it over all columns.
            grid->GetView()->selectionModel()->select(grid->GetModel()->IndexOfRecord(r),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // A right click on the rider's row, choosing `command`; the items shown.
    QVector<CTabRider::RowMenuItem> RightClick(int riderID, int command)
    {
        // Stands in for the popup menu: the hook records the items offered and returns the chosen
        // command, with 0 for choosing nothing. The signal's handler has run by the time emit
        // returns, so shown is filled and the command's effects can be checked at once.
        QVector<CTabRider::RowMenuItem> shown;
        page->m_fnPickRowMenu = [&shown, command](const QVector<CTabRider::RowMenuItem>& items, const QPoint&) {
            shown = items;
            return command;
        };
        emit page->GetReportCtrl()->rowRClicked(Row(riderID), nullptr, QPoint());
        return shown;
    }
    template <class T> T* Ribbon(int id) const { return frame->RibbonBar()->ControlAs<T>(CMainFrame::TabRider, id); }
    bool PaneOpen(int pane) const { return !frame->PaneManager()->IsPaneClosed(pane); }

    static inline int s_operator = 0;
    RecordingMessageSink quiet; // boxes of the panes' own loads
    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    // Set by ShowPage and null before it. Not owned here, and not to be used once the frame is
    // reset.
    CTabRider* page = nullptr;
};

// Being handled and being enabled are two answers: OnUpdatePageCommand returns true for each pair
// in the table, and ui.enabled carries the state. The settlement and kind pages are built
// directly, without a place in the frame's view.
TEST_F(RiderListCommands, RoutingAndStatesPerPageKind)
{
    ASSERT_TRUE(ShowPage());
    CTabRider settlement(App(), frame.get(), CTabRider::PageSettlement);
    CTabRider kind(App(), frame.get(), CTabRider::PageKind);
    struct Case {
        CTabRider* page;
        int id;
        bool enabled;
    };
    // The charge right is on here, yet ID_APPLY_ALL and ID_BULK_CHARGE are expected to be
    // disabled, so their state does not follow that right. ID_SEARCH_LEFT is known to the
    // settlement page but disabled there.
    const Case cases[] = {
        {page, CTabRider::ID_SEARCH_WORKING, true},  {page, CTabRider::ID_QUERY, true},
        {page, CTabRider::ID_RIDER_DELETE, true},    {page, CTabRider::ID_BALANCE_REFRESH, true},
        {page, CTabRider::ID_CALL_COUNT, true},      {page, CTabRider::ID_APPLY_ALL, false},
        {page, CTabRider::ID_BULK_CHARGE, false},    {page, CTabRider::ID_EXCEL, true},
        {page, CTabRider::ID_PRINT, true},           {page, CTabRider::ID_PRINT_PREVIEW, true},
        {&settlement, CTabRider::ID_SEARCH_LEFT, false}, {&settlement, CTabRider::ID_QUERY, true},
        {&settlement, CTabRider::ID_RIDER_DELETE, true}, {&kind, CTabRider::ID_EXCEL, true},
        {&kind, CTabRider::ID_PERIOD_COMPANY, true},
    };
    for (const Case& c : cases) {
        // A new object for each command, so that no state is left over from the one before.
        CPageCmdUI ui;
        EXPECT_TRUE(c.page->OnUpdatePageCommand(c.id, ui)) << c.page->PageId() << " " << c.id;
        EXPECT_EQ(ui.enabled, c.enabled) << c.page->PageId() << " " << c.id;
    }
    // The scope commands check the current scope.
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_SEARCH_ALL));
    // Exactly one of the three may be checked, the scope that was routed last.
    for (int id : {CTabRider::ID_SEARCH_WORKING, CTabRider::ID_SEARCH_LEFT, CTabRider::ID_SEARCH_ALL}) {
        CPageCmdUI ui;
        page->OnUpdatePageCommand(id, ui);
        EXPECT_EQ(ui.checked, id == CTabRider::ID_SEARCH_ALL) << id;
    }
    // The rider search's own commands are not the settlement page's.
    EXPECT_FALSE(settlement.OnPageCommand(CTabRider::ID_SEARCH_LEFT));
    EXPECT_TRUE(settlement.OnPageCommand(CTabRider::ID_QUERY)); // its own loader
    // Neither the command it turned down nor its own query changed the search type.
    EXPECT_EQ(settlement.m_nSearchType, 0);
    // Without the Excel right nothing exports or prints.
    App().m_bRightExcel = false;
    // The page was built while the right was still on, so this also shows that the right is read
    // at each update and not kept from the start.
    for (int id : {CTabRider::ID_EXCEL, CTabRider::ID_PRINT, CTabRider::ID_PRINT_PREVIEW}) {
        CPageCmdUI ui;
        page->OnUpdatePageCommand(id, ui);
        EXPECT_FALSE(ui.enabled) << id;
    }
}

// Both commands go through one opener and differ only in its charge argument: ID_APPLY_ALL passes
// false and ID_BULK_CHARGE passes true. The refused first call adds nothing, which leaves {false,
// true} at the end.
TEST_F(RiderListCommands, BulkChargeTestsTheChargeRightInItsHandler)
{
    ASSERT_TRUE(ShowPage());
    QList<bool> opened;
    CRiderOpeners::bulkRider = [&opened](QWidget*, bool charge) { opened << charge; };
    RecordingMessageSink sink;
    App().m_bRightRiderCharge = false;
    // True means that the command was routed to a handler, not that it did its work; the refusal
    // shows only in the message and the empty list.
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_BULK_CHARGE));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사 충전 권한이 없습니다.")});
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_APPLY_ALL)); // shown to every operator
    App().m_bRightRiderCharge = true;
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_BULK_CHARGE));
    EXPECT_EQ(opened, (QList<bool>{false, true}));
}

// Runs the command three times: answered No, answered Yes, and on the totals row. Each run asks
// its question, so the number of boxes tells whether anything else was said.
TEST_F(RiderListCommands, DeleteTakesOnlyTheFirstSelectedRider)
{
    ASSERT_TRUE(ShowPage());
    Select({71, 72});
    RecordingMessageSink sink;
    // The answer to the next box. It is set again before each delete that is to be confirmed.
    sink.answers = {IDNO};
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_RIDER_DELETE));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM riders WHERE deleted")), QStringLiteral("0"));

    sink.answers = {IDYES};
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_RIDER_DELETE));
    // One question for each of the two runs. A delete that succeeds shows no further box.
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes.last().text, QStringLiteral("기사를 삭제합니다!\n삭제하시겠습니까?"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(rider_id::text, ',') FROM riders WHERE deleted")),
              QStringLiteral("71"));
    // Deleted and departed; the log names the session's operator.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT retired AND leave_date::date = current_date FROM riders WHERE rider_id = 71")),
              QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT operator_id || ' ' || login_name FROM rider_delete_log WHERE rider_id = 71")),
              QStringLiteral("%1 hanbit").arg(s_operator));
    // The row is hidden and not removed from the model: Row(71) still finds it until the next
    // search loads the list again.
    EXPECT_FALSE(Row(71)->IsVisible());
    EXPECT_TRUE(Row(72)->IsVisible());
    // The totals row keeps its counts.
    EXPECT_EQ(Caption(*TotalRow(), 3), QStringLiteral("기사수:2명"));
    // Still 3,000 + 7,000, although rider 71 is now hidden: the delete does not work the totals
    // out again.
    EXPECT_EQ(Caption(*TotalRow(), 8), QStringLiteral("10,000"));
    // No search lists the deleted rider again.
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_SEARCH_ALL));
    EXPECT_EQ(Row(71), nullptr);
    // Rider 73 is retired and was not in the working list, so finding it proves that the search
    // for all riders did run.
    EXPECT_NE(Row(73), nullptr);

    // The totals row is no rider.
    Select({0});
    sink.answers = {IDYES};
    // Counted after the search and just before the delete, so that only the delete's own boxes
    // make the difference.
    const int boxes = int(sink.boxes.size());
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_RIDER_DELETE));
    EXPECT_EQ(sink.boxes.size(), boxes + 1); // the question only
    // The one deleted rider is 71 from the step before.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM riders WHERE deleted")), QStringLiteral("1"));
}

TEST_F(RiderListCommands, ARefusedDeleteSaysSoAndKeepsTheRow)
{
    ASSERT_TRUE(ShowPage());
    // Another head office's rider in the list (a stale or forged row).
    CObjRiderDetail other;
    other.m_nRiderID = 81;
    other.m_strName = QString::fromUtf8("정다섯");
    // Rider 81 is put into the model by hand, as no search of head office 700 would list it. The
    // delete command can then be aimed at it through the normal selection.
    page->GetReportCtrl()->GetModel()->AddRecord(new CRecordRiderDetail(&other));
    page->GetReportCtrl()->Populate();
    struct Case {
        int rider;
        bool right;
        const char* reason;
    };
    const Case cases[] = {
        {81, true, "다른 본사의 기사는 삭제할 수 없습니다."},
        {71, false, "기사 관리 권한이 없습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rider);
        // Only the database column changes. The session's own flag stays true, so the question is
        // still asked and the refusal comes from the delete itself.
        Sql(QStringLiteral("UPDATE operators SET right_rider_admin = %1 WHERE user_id = %2")
                .arg(QLatin1String(c.right ? "true" : "false"))
                .arg(s_operator));
        Select({c.rider});
        RecordingMessageSink sink;
        sink.answers = {IDYES};
        EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_RIDER_DELETE));
        // The question and then the failure with its reason.
        ASSERT_EQ(sink.boxes.size(), 2);
        EXPECT_EQ(sink.boxes.last().text,
                  QStringLiteral("기사를 삭제하지 못했습니다.\n") + QString::fromUtf8(c.reason));
        EXPECT_TRUE(Row(c.rider)->IsVisible());
    }
    // AND binds tighter than OR: this counts any deleted rider, and rider 81 if it was retired.
    // Retired riders in general cannot be counted, because 73 is retired from the start.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM riders WHERE deleted OR rider_id = 81 AND retired")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rider_delete_log")), QStringLiteral("0"));

    // A rider deleted already, and an unknown one.
    Sql(QStringLiteral("UPDATE operators SET right_rider_admin = true WHERE user_id = %1").arg(s_operator));
    CRiderService service(App());
    // The first delete reports one rider. A repeated delete and an unknown ID both give code -2,
    // so a caller cannot tell them apart by the code.
    EXPECT_EQ(service.DeleteRider(72, QStringLiteral("hanbit")).Value(), 1);
    EXPECT_EQ(service.DeleteRider(72, QStringLiteral("hanbit")).Code(), -2);
    EXPECT_EQ(service.DeleteRider(999, QStringLiteral("hanbit")).Code(), -2);
}

// Compares two separate paths: the figures the refresh command puts into the ribbon, and the count
// and sum over the rows in the grid.
TEST_F(RiderListCommands, BalanceRefreshEqualsTheSumOverTheWorkingList)
{
    ASSERT_TRUE(ShowPage());
    auto* riders = Ribbon<QLineEdit>(CTabRider::ID_RIDER_COUNT_EDIT);
    auto* balance = Ribbon<QLineEdit>(CTabRider::ID_BALANCE_EDIT);
    ASSERT_TRUE(riders && balance);
    auto* company = Ribbon<QComboBox>(CTabRider::ID_COMPANY);
    ASSERT_TRUE(company);
    // Changed after the page has loaded, so the grid is out of date until a company is picked.
    // Seven digits also bring in two thousands separators.
    Sql(QStringLiteral("UPDATE riders SET balance = 1234567 WHERE rider_id = 72"));
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        company->setCurrentIndex(index);
        // Qt sends activated only when a user picks an item, not for setCurrentIndex, so the
        // signal is sent by hand to load the list again.
        emit company->activated(index); // the working riders of that company
        int count = 0;
        int sum = 0;
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = static_cast<CRecordRiderDetail*>(model->GetRecord(i)); !r->IsTotal()) {
                ++count;
                // The separators must go first, as toInt() would return 0 for "1,234,567". The
                // totals row is left out, otherwise each balance would count twice.
                sum += QString(Caption(*r, 8)).remove(u',').toInt();
            }
        EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_BALANCE_REFRESH));
        EXPECT_EQ(riders->text(), QString::number(count));
        EXPECT_EQ(balance->text(), QLocale(QLocale::English).toString(sum));
    }
    EXPECT_EQ(balance->text(), QStringLiteral("1,234,567"));
    // A failing call changes nothing.
    Sql(QStringLiteral("UPDATE operators SET right_rider_admin = false WHERE user_id = %1").arg(s_operator));
    RecordingMessageSink sink;
    // A different company from the one refreshed last, so a read that went through would show
    // other figures. The edits must still hold 1 and 1,234,567, the values for index 2, whose only
    // rider is 72.
    company->setCurrentIndex(1);
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_BALANCE_REFRESH));
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(riders->text(), QStringLiteral("1"));
    EXPECT_EQ(balance->text(), QStringLiteral("1,234,567"));
}

// Goes from on duty to off and back again, so each case starts from the state the one before it
// left: 1 to 0, then 0 to 1.
TEST_F(RiderListCommands, DutyReportOnAndOff)
{
    ASSERT_TRUE(ShowPage());
    ASSERT_EQ(Row(71)->m_nWorkState, 1);
    struct Case {
        int state;
        const char* place;
    };
    for (const Case& c : {Case{0, "역삼동"}, Case{1, "서초동"}}) {
        int preset = -1;
        // Takes the place of showing the dialog: it notes the preset state, writes the choice into
        // the dialog's fields and accepts. The cast to a reference throws if some other dialog is
        // opened.
        page->m_fnRunDialog = [&](QDialog& d) {
            auto& dlg = dynamic_cast<CDlgSetRiderState&>(d);
            preset = dlg.m_nState;
            dlg.m_nState = c.state;
            dlg.m_strLocation = QString::fromUtf8(c.place);
            return int(QDialog::Accepted);
        };
        // Read before the click, because the accepted report changes the row's state.
        const int before = Row(71)->m_nWorkState;
        RightClick(71, CTabRider::ID_MENU_DUTY);
        EXPECT_EQ(preset, before);
        EXPECT_EQ(Row(71)->m_nWorkState, c.state);
        // The cast to int gives the digit 0 or 1, where joining the boolean itself would give the
        // words true or false. The expected text of the first case is "0 역삼동".
        EXPECT_EQ(Scalar(QStringLiteral("SELECT on_duty::int || ' ' || reg_place FROM rider_status WHERE rider_id = 71")),
                  QStringLiteral("%1 %2").arg(c.state).arg(QString::fromUtf8(c.place)));
    }
    // A report the server does not take (no duty row) says so; the row stays.
    Sql(QStringLiteral("DELETE FROM rider_status WHERE rider_id = 72"));
    RecordingMessageSink sink;
    page->m_fnRunDialog = [](QDialog& d) {
        dynamic_cast<CDlgSetRiderState&>(d).m_nState = 1;
        return int(QDialog::Accepted);
    };
    RightClick(72, CTabRider::ID_MENU_DUTY);
    EXPECT_EQ(sink.texts(), QStringList{CRiderService::StateFailedText()});
    EXPECT_EQ(Row(72)->m_nWorkState, 0);
    // Cancelled: nothing is sent.
    page->m_fnRunDialog = [](QDialog&) { return int(QDialog::Rejected); };
    RightClick(71, CTabRider::ID_MENU_DUTY);
    // Still on duty from the second case above.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT on_duty FROM rider_status WHERE rider_id = 71")), QStringLiteral("1"));
}

TEST_F(RiderListCommands, MenuItemsFollowTheChargeRightAndTheRow)
{
    ASSERT_TRUE(ShowPage());
    auto ids = [](const QVector<CTabRider::RowMenuItem>& items) {
        QList<int> out;
        for (const auto& i : items)
            out << i.id;
        return out;
    };
    // Choosing 0 runs no command, so only the list of items is looked at.
    const QVector<CTabRider::RowMenuItem> full = RightClick(71, 0);
    EXPECT_EQ(ids(full), (QList<int>{245, 242, 240, 252, 238, 32904, 32905}));
    EXPECT_TRUE(full[2].enabled); // the deposit dialog

    // Without the charge right, item 240 is left out of the menu rather than disabled, and the
    // other six keep their order.
    App().m_bRightRiderCharge = false;
    const QVector<CTabRider::RowMenuItem> six = RightClick(71, 0);
    EXPECT_EQ(six.size(), 6);
    EXPECT_EQ(ids(six), (QList<int>{245, 242, 252, 238, 32904, 32905}));
    // The totals row names no rider.
    for (const auto& item : RightClick(0, 0))
        EXPECT_FALSE(item.enabled) << item.id;
    // Menu 238 is not the ribbon's 238: the pane opens and is not toggled.
    RightClick(72, CTabRider::ID_MENU_COUNT);
    EXPECT_TRUE(PaneOpen(CMainFrame::PaneRiderCallCnt));
    EXPECT_EQ(frame->PaneRiderCallCntWindow()->m_nRiderKey, 72);
    // The pane is already open from the click on rider 72. A toggle would close it here; instead
    // it stays open and changes to rider 71.
    RightClick(71, CTabRider::ID_MENU_COUNT);
    EXPECT_TRUE(PaneOpen(CMainFrame::PaneRiderCallCnt));
    EXPECT_EQ(frame->PaneRiderCallCntWindow()->m_nRiderKey, 71);
}

TEST_F(RiderListCommands, SmsTakesMobileNumbersOnceWithoutDashes)
{
    ASSERT_TRUE(ShowPage());
    CPaneSms* pane = frame->PaneSms();
    ASSERT_TRUE(pane);
    // Two riders are selected but only one has a mobile number, so a single recipient is expected.
    Select({71, 72});
    RightClick(71, CTabRider::ID_MENU_SMS);
    EXPECT_TRUE(page->m_bSmsPaneShown);
    EXPECT_TRUE(PaneOpen(CMainFrame::PaneSmsId));
    ASSERT_EQ(pane->RecipientList()->count(), 1); // 02-123-4567 is no mobile
    // Rider 71 has the number with dashes in one column and without in the other; either way the
    // entry must read as plain digits.
    EXPECT_EQ(pane->RecipientList()->item(0)->text(), QStringLiteral("01011112222"));
    EXPECT_EQ(pane->m_strCallback, QStringLiteral("0215881234"));
    // The same rider again is not added twice.
    Select({71});
    // The recipients stay in the pane from one call to the next, so a repeat has to be recognised
    // against those already listed.
    RightClick(71, CTabRider::ID_MENU_SMS);
    EXPECT_EQ(pane->RecipientList()->count(), 1);
}

TEST_F(RiderListCommands, HistoryOpensForTheRowsRider)
{
    ASSERT_TRUE(ShowPage());
    int key = 0, number = 0;
    QString name;
    // The fields are copied out while the dialog is being run; afterwards only the copies are
    // compared.
    page->m_fnRunDialog = [&](QDialog& d) {
        auto& dlg = dynamic_cast<CDlgRiderHistory&>(d);
        key = dlg.m_nRiderKey;
        number = dlg.m_nRiderNo;
        name = dlg.m_strRiderName;
        return int(QDialog::Accepted);
    };
    // The test selects nothing itself, so the rider, the number 13 and the name have to come from
    // the clicked row.
    RightClick(72, CTabRider::ID_MENU_HISTORY);
    EXPECT_EQ(key, 72);
    EXPECT_EQ(number, 13);
    EXPECT_EQ(name, QStringLiteral("이두리"));
}

// Allows for databases with and without the balance procedure. In both, the deposit opener is
// called; only a successful read may change the balance cell.
TEST_F(RiderListCommands, QuickDepositTakesTheBalanceOnlyWhenTheReadSucceeds)
{
    ASSERT_TRUE(ShowPage());
    QList<int> opened;
    CRiderOpeners::riderCoin = [&opened](QWidget*, int rider) { opened << rider; };
    ASSERT_EQ(Caption(*Row(71), 8), QStringLiteral("3,000"));
    Sql(QStringLiteral("UPDATE riders SET balance = 5000 WHERE rider_id = 71")); // as a deposit would
    // PostgreSQL folds unquoted names to lower case in its catalogue, so the lookup has to use the
    // lower-case form.
    const bool served = Scalar(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'ca_getridercoin1'")) != "0";
    RecordingMessageSink sink;
    RightClick(71, CTabRider::ID_MENU_COIN);
    EXPECT_EQ(opened, QList<int>{71});
    if (served) {
        EXPECT_EQ(Caption(*Row(71), 8), QStringLiteral("5,000"));
    } else {
        // A failed read is not taken for a balance of 0: the cell stays.
        EXPECT_FALSE(sink.boxes.isEmpty());
        EXPECT_EQ(Caption(*Row(71), 8), QStringLiteral("3,000"));
    }
    // Without the procedure the read fails and the cell keeps what it shows.
    Sql(QStringLiteral("DROP FUNCTION IF EXISTS ca_GetRiderCoin1(integer)"));
    RightClick(71, CTabRider::ID_MENU_COIN);
    EXPECT_EQ(opened, (QList<int>{71, 71}));
    // The second read fails in either case, so the cell keeps what the first click left: 5,000 if
    // that read succeeded, 3,000 if not.
    EXPECT_EQ(Caption(*Row(71), 8), QString::fromLatin1(served ? "5,000" : "3,000"));
}

// The ledger pane is opened first, so that the command can be seen to close it as it opens the
// count pane. Clicks then reach the count pane only.
TEST_F(RiderListCommands, ClicksReachOnlyTheOpenPanesAndDoubleClicksOnlyTheSearch)
{
    ASSERT_TRUE(ShowPage());
    CPaneRiderCallCnt* counts = frame->PaneRiderCallCntWindow();
    CPaneRiderCoin* coins = frame->PaneRiderCoinWindow();
    ASSERT_TRUE(counts && coins);
    // 238 opens the count pane (closing the ledger pane) with the selected rider.
    frame->OnTogglePane(CMainFrame::PaneRiderCoin);
    ASSERT_TRUE(PaneOpen(CMainFrame::PaneRiderCoin));
    Select({72});
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_CALL_COUNT));
    EXPECT_TRUE(PaneOpen(CMainFrame::PaneRiderCallCnt));
    EXPECT_FALSE(PaneOpen(CMainFrame::PaneRiderCoin));
    EXPECT_EQ(counts->m_nRiderKey, 72);
    CPageCmdUI ui;
    // The ribbon button is checked while the pane is open.
    page->OnUpdatePageCommand(CTabRider::ID_CALL_COUNT, ui);
    EXPECT_TRUE(ui.checked);

    emit page->GetReportCtrl()->rowClicked(Row(71), nullptr);
    EXPECT_EQ(counts->m_nRiderKey, 71);
    EXPECT_EQ(coins->m_nRiderKey, 0); // closed
    emit page->GetReportCtrl()->rowClicked(TotalRow(), nullptr);
    // A click on the totals row leaves the pane on the rider it had.
    EXPECT_EQ(counts->m_nRiderKey, 71);
    // Unlike the menu item, the ribbon command toggles, so running it again closes the pane.
    EXPECT_TRUE(frame->RouteCommand(CTabRider::ID_CALL_COUNT));
    EXPECT_FALSE(PaneOpen(CMainFrame::PaneRiderCallCnt));

    QList<int> records;
    CRiderOpeners::riderRecord = [&records](QWidget*, int rider, int) { records << rider; };
    emit page->GetReportCtrl()->rowDblClicked(Row(72), nullptr);
    EXPECT_EQ(records, QList<int>{72});
    CTabRider settlement(App(), frame.get(), CTabRider::PageSettlement);
    CObjRiderDetail rider;
    rider.m_nRiderID = 71;
    auto* row = new CRecordRiderDetail(&rider);
    settlement.GetReportCtrl()->GetModel()->AddRecord(row);
    emit settlement.GetReportCtrl()->rowDblClicked(row, nullptr);
    // The settlement row holds rider 71. Had its double click opened a record, the list would read
    // 72, 71.
    EXPECT_EQ(records, QList<int>{72});
}

// Checks the column flags, the refusal without the right, the export with its log entry, and
// finally the cells read back from the written workbook.
TEST_F(RiderListCommands, ExcelWritesNumbersAndTextsAsFlaggedAndLogsIt)
{
    QTemporaryDir work;
    QStringList opened;
    ExcelExportHooks hooks;
    // Notes the path and reports success in place of opening the workbook, so the test needs no
    // spreadsheet program.
    hooks.openWorkbook = [&opened](const QString& path) {
        opened << path;
        return true;
    };
    hooks.askSavePath = [&](const QString& name) { return QDir(work.path()).filePath(name); };
    hooks.progress = [](qint64, qint64) {};
    hooks.workFolder = work.path();
    // The hooks are shared by the whole program and these capture local variables, so the earlier
    // ones are kept to be put back after the export.
    const ExcelExportHooks previous = SetExcelExportHooks(hooks);
    // Has to come before ShowPage, which loads the values the export writes.
    Sql(QStringLiteral("UPDATE riders SET extra_deduct = 2500, day_deduct = 1500 WHERE rider_id = 71"));
    ASSERT_TRUE(ShowPage());

    const auto search = CTabRider::ExcelTextFlags(CTabRider::PageSearch);
    const auto settlement = CTabRider::ExcelTextFlags(CTabRider::PageSettlement);
    const auto insured = CTabRider::ExcelTextFlags(CTabRider::PageInsured);
    QList<int> numbers, settlementNumbers, insuredText;
    for (int i = 0; i < 100; ++i) {
        // A zero flag means a number and any other value a text. Entries from 23 on are zero in
        // the search table as well, so the limit keeps them from counting as number columns.
        if (!search[size_t(i)] && i < 23)
            numbers << i;
        if (!settlement[size_t(i)] && i < 23)
            settlementNumbers << i;
        if (insured[size_t(i)])
            insuredText << i;
    }
    EXPECT_EQ(numbers, (QList<int>{0, 1, 4, 8, 13, 14}));
    EXPECT_EQ(settlementNumbers, (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(insuredText.size(), 23);
    EXPECT_EQ(search[23], 0);

    App().m_bRightExcel = false;
    // A refused export returns 0, opens no workbook and writes no log entry.
    EXPECT_EQ(page->OnExcel(), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customer_export_log")), QStringLiteral("0"));

    App().m_bRightExcel = true;
    EXPECT_EQ(page->OnExcel(), 3); // two riders and the totals row
    ASSERT_EQ(opened.size(), 1);
    // The logged row count is 3 and so includes the totals row, like the value OnExcel returns.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id || ' ' || operator_name || ' ' || kind || ' ' || row_count "
                                    "FROM customer_export_log")),
              QString::fromUtf8("700 홍길동 1 3"));
    SetExcelExportHooks(previous);

    CWorkbookReader reader;
    ASSERT_TRUE(reader.Open(opened.front())) << reader.Error().toStdString();
    const QStringList columns = reader.ColumnNames(0);
    auto value = [&](const QString& caption) {
        const int c = columns.indexOf(caption);
        return c < 0 ? QStringLiteral("<none>") : reader.Value(0, 0, c);
    };
    // Numbers: 사번, 잔액 and 추가차감; texts keep their separators.
    EXPECT_EQ(value(QStringLiteral("사번")), QStringLiteral("12"));
    EXPECT_EQ(value(QStringLiteral("잔액")), QStringLiteral("3000"));
    EXPECT_EQ(value(QStringLiteral("추가차감")), QStringLiteral("2500"));
    // This column is flagged as text, so 1500 is written the way the grid shows it. The 2500 above
    // is in a number column and loses its separator.
    EXPECT_EQ(value(QStringLiteral("일차감액")), QStringLiteral("1,500"));
    EXPECT_EQ(value(QStringLiteral("단말기")), QStringLiteral("010-1111-2222"));
}

} // namespace
