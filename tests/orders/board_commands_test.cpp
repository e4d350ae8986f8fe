// The board's commands that open other windows, fill the SMS pane, start the
// card-payment program and register kind riders; the order change log window
// and its rows; the ribbon's quick search and reset. Against the real database.
#include "controls/CDocCellSources.h"
#include "core/CDbCall.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgRecvOrderLog.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneSms.h"
#include "mainframe/CRecvOrderLog.h"
#include "mainframe/IOrderWindows.h"
#include "orders/board/CCardPayment.h"
#include "orders/board/CDlgOrderLog.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CRecordLog.h"
#include "orders/board/CStateMenu.h"
#include "orders/board/CViewHome.h"
#include "platform/CCommandTable.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CProfile.h"
#include "platform/CSecretStore.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"
#include "platform/ProcessLauncher.h"
#include "support/FtpServerDouble.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// Stands in for the order windows and opens nothing. OpenOrder keeps the ids in call order, so a
// test can prove both that a command opened an order and that a refused command added nothing.
// Both methods return true, so the caller sees a successful opening.
class RecordingOrderWindows : public IOrderWindows {
public:
    QList<int> opened;
    bool OpenNewOrder() override { return true; }
    bool OpenOrder(int orderID) override
    {
        opened << orderID;
        return true;
    }
};

// Builds a main frame, board view and document around the shared application object for each test.
// A test inserts its orders first, then calls Fill to load them into the board, then Select or
// SelectRows, and only then runs a command by its id through ChangeOrderState. Message boxes end
// up in sink and openings of orders in windows.
class BoardCommands : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code below would run on with a half-made database setup.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in this test's temporary folder, and TearDown lifts the override
        // with an empty path.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
        // Rows left by earlier tests would show up on the board and in the logs, so orders and
        // what hangs on them are emptied. Riders are kept, but every restriction and limit is
        // reset because tests look them up by company and number.
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbOrderConsign; DELETE FROM tbOrder;"
            "DELETE FROM tbSendLog; DELETE FROM rider_kind_marks;"
            "UPDATE rider_status SET on_duty = true;"
            "UPDATE riders SET retired = false, limited = false, pda_block = false, share_block = false, "
            "own_order_limit = 0, share_order_limit = 0");
        // The application object outlives the fixture, so each field a test may have changed is
        // set again here. The login company 1000 is its own parent and has call centre 10;
        // RiderRestrictionOnlyForTheParentCompanyOrTheCallCentre overwrites these values and
        // relies on the next SetUp to restore them.
        CPloverApp& app = App();
        app.m_nCompanyCode = 1000;
        app.m_nUserID = LogInToCompany(1000);
        app.m_strUserName = QStringLiteral("상황실");
        app.m_nLastSendLogID = 0;
        app.m_company = CObjCompany();
        app.m_company.m_nParentCode = 1000;
        app.m_company.m_nCenterCode = 10;
        app.m_company.m_nGroupCode = 1;
        app.m_strCardMerchantID.clear();
        frame = std::make_unique<CMainFrame>(app);
        // The frame gets a plain pointer to a member of the fixture. windows is declared before
        // frame, so it is still alive when the frame is destroyed.
        frame->SetOrderWindows(&windows);
        view = new CViewHome(frame.get());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        // The two maps each own their entry, so every company needs two objects: a copy goes into
        // m_mapAllCompany first, then the original is moved into m_mapOurCompany. Swapping these
        // two lines would dereference a moved-from, null pointer.
        for (int id : {1000, 1001}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = 1000;
            c->m_nCenterCode = 10;
            doc->m_mapAllCompany[id] = std::make_unique<CObjCompany>(*c);
            doc->m_mapOurCompany[id] = std::move(c);
        }
        sources = std::make_unique<CDocCellSources>(app, *doc);
        CCellSources::SetCurrent(sources.get());
    }
    // Pointers held outside the fixture are cleared before the objects behind them go: first the
    // current cell sources, then the application's document. The frame is destroyed before the
    // sources and the document it was working with.
    void TearDown() override
    {
        CCellSources::SetCurrent(nullptr);
        App().m_pDoc = nullptr;
        frame.reset();
        sources.reset();
        doc.reset();
        CProfile::SetFileOverride(QString());
        CSecretStore::SetBackend(CSecretStore::Backend::Auto);
    }
    // Returns the new order's id. The rider's number and company are looked up from the riders
    // table, and with rider 0 no row matches, so COALESCE stores 0 for both. The arg calls follow
    // the marker numbers, not their places in the text: %5, the charge, stands before %4, the
    // phone. The total fare is fixed at 12000, so a different charge can be told apart from it.
    static int NewOrder(int state, int rider = 0, int company = 1000, const QString& phone = QString(),
                        int charge = 0)
    {
        return Scalar(QStringLiteral(
                          "INSERT INTO tbOrder (company_id, state, rider_id, rider_no, rider_company_id, start_place, "
                          "dest_place, total_fare, customer_charge, customer_name, customer_phone, dt_receive) "
                          "VALUES (%1, %2, %3, COALESCE((SELECT rider_no FROM riders WHERE rider_id = %3), 0), "
                          "COALESCE((SELECT company_id FROM riders WHERE rider_id = %3), 0), '역삼동', '서교동', "
                          "12000, %5, '고객', '%4', localtimestamp(0)) RETURNING order_id")
                          .arg(company).arg(state).arg(rider).arg(phone).arg(charge))
            .toInt();
    }
    // Turns a company and the rider's number in it into the rider_id that orders and server
    // functions take. Number 1 exists in more than one company, so the number alone would not do.
    static int Rider(int company, int no)
    {
        return Scalar(QStringLiteral("SELECT rider_id FROM riders WHERE company_id = %1 AND rider_no = %2")
                          .arg(company).arg(no))
            .toInt();
    }
    // Calls the first-fill timer handler directly, so no event loop has to run. Orders must be in
    // the database before this call. The sink is emptied afterwards so that tests count only the
    // boxes of their own commands.
    void Fill()
    {
        view->OnTimer(CViewHome::kTimerFirstFill);
        sink.clear();
    }
    // Goes through the row click handler, as an operator would, which is what sets m_pSelOrder.
    // The assertions leave only this helper when they fail; the calling test carries on.
    void Select(int order)
    {
        ASSERT_TRUE(view->FindRecord(order)) << order;
        view->OnRowClick(view->FindRecord(order), CRecordHome::kCustomer);
        ASSERT_TRUE(view->m_pSelOrder);
    }
    // Selects the orders' rows in the grid (the rows the SMS commands walk).
    void SelectRows(std::initializer_list<int> orders)
    {
        // This sets the grid's own selection, which is separate from the m_pSelOrder that Select
        // checks. The old selection is cleared first, then the rows are added one by one, so after
        // the call exactly the listed orders are selected.
        CReportControl* grid = view->GetReportCtrl();
        QItemSelectionModel* selection = grid->GetView()->selectionModel();
        selection->clearSelection();
        for (int order : orders) {
            ASSERT_TRUE(view->FindRecord(order)) << order;
            selection->select(grid->GetModel()->IndexOfRecord(view->FindRecord(order)),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    QStringList Recipients() const
    {
        QStringList numbers;
        QListWidget* list = frame->PaneSms()->RecipientList();
        for (int i = 0; i < list->count(); ++i)
            numbers << list->item(i)->text();
        return numbers;
    }
    // Finds a ribbon edit by its control id, so tests can type into it as an operator does.
    QLineEdit* Edit(int id) const { return frame->RibbonBar()->ControlAs<QLineEdit>(id); }
    // The grid's captions of one column, top row first.
    static QStringList Column(CReportControl* grid, int item)
    {
        QStringList texts;
        CReportModel* model = grid->GetModel();
        // A column's place in the grid need not equal its item index, so the visible columns are
        // searched for it. The value stays -1 when the column is not shown.
        int qtColumn = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->GetVisibleColumn(c)->GetItemIndex() == item)
                qtColumn = c;
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->data(model->index(r, qtColumn)).toString();
        return texts;
    }

    QTemporaryDir dir;
    // Collects the message boxes the code raises: boxes holds them with their type, texts() gives
    // just the wording.
    RecordingMessageSink sink;
    RecordingOrderWindows windows;
    std::unique_ptr<CMainFrame> frame;
    // A plain pointer that the fixture never deletes; it must not be used once TearDown has reset
    // the frame.
    CViewHome* view = nullptr;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
};

// ---- the order change log --------------------------------------------------------

TEST_F(BoardCommands, ChangeLogListsASequenceOfChangesNewestFirstWithTheirRiders)
{
    // Two riders are needed because the order is dispatched twice, and the log must name the right
    // one for each change.
    const int r1 = Rider(1000, 1), r2 = Rider(1000, 2);
    ASSERT_GT(r1, 0);
    ASSERT_GT(r2, 0);
    const int order = NewOrder(2);
    // Moves the order from state 2 to 3 with the given rider through the server function, so the
    // server writes the log row itself. The result "1" means the change was made.
    auto dispatch = [&](int rider) {
        return AppScalar(QStringLiteral("SELECT result FROM ca_state0_6_209(%1, 2, 3, 0, %2, '배차원', 0, '', 0, 0, '')")
                             .arg(order).arg(rider));
    };
    // Passes the state and rider the caller believes the order has, along with the new ones. Each
    // call must therefore start where the last one ended: 3 to 4 with r1, then 4 back to 2 with
    // rider 0.
    auto state = [&](int seen, int to, int seenRider, int rider) {
        return AppScalar(QStringLiteral("SELECT result FROM ca_state0_6_301(%1, %2, %3, %4, %5, '상황실', 0, '', 0, 0)")
                             .arg(order).arg(seen).arg(to).arg(seenRider).arg(rider));
    };
    ASSERT_EQ(dispatch(r1), "1");
    ASSERT_EQ(state(3, 4, r1, r1), "1");
    ASSERT_EQ(state(4, 2, r1, 0), "1"); // back to received: the rider is let go
    ASSERT_EQ(dispatch(r2), "1");
    ASSERT_EQ(state(3, 6, r2, r2), "1");
    ASSERT_EQ(AppScalar(QStringLiteral("SELECT result FROM ca_StateTo7_100(%1, 6, 7, %2, 9, '고객취소', '상황실')")
                            .arg(order).arg(r2)),
              "1");
    // The changes a minute apart, so that the grid's time order is the order they were made in.
    Sql(QStringLiteral("UPDATE tbOrderLog SET created = localtimestamp(0) - interval '1 hour' "
                       "+ (SELECT count(*) FROM tbOrderLog b WHERE b.log_id < tbOrderLog.log_id) * interval '1 minute' "
                       "WHERE order_id = %1").arg(order));
    // The server lists them oldest first with the state after each change and its rider.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT string_agg(state || ':' || rider_shown, ',') "
                                       "FROM ca_SelectLogOrder1(%1, 0)").arg(order)),
              QStringLiteral("3:%1,4:%1,2:%1,3:%2,6:%2,7:%2").arg(r1).arg(r2));

    Fill();
    ASSERT_TRUE(doc->m_mapRider.empty()) << "the riders come with the log";
    Select(order);
    // ChangeOrderState also takes commands that change no state; 32925 opens the change log for
    // the selected order.
    view->ChangeOrderState(32925);
    CDlgOrderLog* log = CDlgOrderLog::Find(frame.get());
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(log->m_nDayFlag, 0);
    CReportControl* grid = log->Grid();
    // The server's list 3, 4, 2, 3, 6, 7 read backwards. The captions tie the codes to their
    // names: 7 is 취소, 6 완료, 3 배차, 2 접수 and 4 진행.
    EXPECT_EQ(Column(grid, CRecordLog::kState),
              (QStringList{"취소", "완료", "배차", "접수", "진행", "배차"}));
    const QString one = Scalar(QStringLiteral("SELECT rider_no || '-' || name FROM riders WHERE rider_id = %1").arg(r1));
    const QString two = Scalar(QStringLiteral("SELECT rider_no || '-' || name FROM riders WHERE rider_id = %1").arg(r2));
    // Three rows for each rider; the lower three include the return to 접수, which keeps the first
    // rider's name.
    EXPECT_EQ(Column(grid, CRecordLog::kRider), (QStringList{two, two, two, one, one, one}));
    const QStringList descriptions = Column(grid, CRecordLog::kDescription);
    ASSERT_EQ(descriptions.size(), 6);
    // With six rows newest first, row 2 is the fourth change, the second dispatch, and row 4 is
    // the second change, from 3 to 4.
    EXPECT_EQ(descriptions[2], QStringLiteral("접수 → 배차 (단말기 배차)"));
    EXPECT_EQ(descriptions[4], QStringLiteral("배차 → 진행"));
    EXPECT_TRUE(descriptions[0].contains(QStringLiteral("취소"))) << qPrintable(descriptions[0]);
    EXPECT_EQ(Column(grid, CRecordLog::kOperator).value(0), Scalar(QStringLiteral(
        "SELECT operator_name FROM tbOrderLog WHERE order_id = %1 ORDER BY log_id DESC LIMIT 1").arg(order)));
    EXPECT_TRUE(Column(grid, CRecordLog::kTime).value(0).contains(QRegularExpression(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))));
    // The map was empty before the log was opened, so both riders must have been added to it by
    // loading the log.
    EXPECT_EQ(doc->m_mapRider.count(r1) + doc->m_mapRider.count(r2), 2u);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
}

TEST_F(BoardCommands, OneLogWindowForTheRunTakesTheDayFlagOfEachOpener)
{
    const int order = NewOrder(2);
    // NewOrder writes no log row, so one is inserted by hand; the grid is later expected to hold
    // just this one.
    Sql(QStringLiteral("INSERT INTO tbOrderLog (order_id, state, description) VALUES (%1, 2, '신규')").arg(order));
    Fill();
    // The past-order window opens it for an order of an earlier day...
    CDlgOrderLog* first = CDlgOrderLog::Open(App(), frame.get(), order, 1);
    EXPECT_EQ(first->m_nDayFlag, 1);
    first->reject(); // 닫기 hides it
    EXPECT_FALSE(first->isVisible());
    // ...then the board opens it again for today's order.
    Select(order);
    view->ChangeOrderState(32925);
    EXPECT_EQ(CDlgOrderLog::Find(frame.get()), first);
    // Counting the frame's children shows that the second opening reused the hidden window and did
    // not make another beside it.
    EXPECT_EQ(frame->findChildren<CDlgOrderLog*>().size(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->m_nOrderID, order);
    EXPECT_EQ(first->m_nDayFlag, 0);
    EXPECT_EQ(Column(first->Grid(), CRecordLog::kDescription), QStringList{"신규"});

    // 조회 reads again with the last opening's values.
    Sql(QStringLiteral("INSERT INTO tbOrderLog (order_id, state, description, created) "
                       "VALUES (%1, 0, '대기로', localtimestamp(0) + interval '1 minute')").arg(order));
    // The button is found by its object name "1". Clicking it changes neither m_nOrderID nor
    // m_nDayFlag, so the same order is read again and the new row appears on top.
    first->findChild<QPushButton*>(QStringLiteral("1"))->click();
    EXPECT_EQ(Column(first->Grid(), CRecordLog::kDescription), (QStringList{"대기로", "신규"}));

    // Order id 0: an empty grid.
    first->m_nOrderID = 0;
    first->LoadLog();
    EXPECT_EQ(first->Grid()->GetModel()->rowCount(), 0);
}

TEST_F(BoardCommands, LogRowsAreStripedAndUndeliverableIsRed)
{
    const int order = NewOrder(2);
    // The times are a minute apart to fix the row order: 진행 becomes row 0, the undeliverable one
    // row 1 and 신규 row 2.
    Sql(QStringLiteral("INSERT INTO tbOrderLog (order_id, state, description, created) VALUES "
                       "(%1, 2, '신규', localtimestamp(0) - interval '2 minutes'), "
                       "(%1, 3, 'SMS Undeliverable', localtimestamp(0) - interval '1 minute'), "
                       "(%1, 4, '진행', localtimestamp(0))").arg(order));
    CDlgOrderLog* log = CDlgOrderLog::Open(App(), frame.get(), order, 0);
    CReportModel* model = log->Grid()->GetModel();
    ASSERT_EQ(model->rowCount(), 3);
    int description = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->GetVisibleColumn(c)->GetItemIndex() == CRecordLog::kDescription)
            description = c;
    // An invalid value means that the model sets no colour of its own for that cell and the grid's
    // default applies.
    auto background = [&](int row) { return model->data(model->index(row, 0), Qt::BackgroundRole); };
    auto foreground = [&](int row, int column) { return model->data(model->index(row, column), Qt::ForegroundRole); };
    EXPECT_FALSE(background(0).isValid());
    // Only the odd row is shaded. The undeliverable change sits on that row on purpose, so the
    // stripe and the red text are checked together.
    EXPECT_EQ(background(1).value<QBrush>().color(), QColor(245, 245, 245));
    EXPECT_FALSE(background(2).isValid());
    // Newest first: the undeliverable change is the middle row, only its description is red.
    EXPECT_EQ(model->data(model->index(1, description)).toString(), QStringLiteral("SMS Undeliverable"));
    EXPECT_EQ(foreground(1, description).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_FALSE(foreground(1, 0).isValid());
    EXPECT_FALSE(foreground(0, description).isValid());
}

// ---- commands that open other windows ------------------------------------------------

TEST_F(BoardCommands, EditOrderOpensAnOwnOrderAndTheReceivedLogShowsForTheOrder)
{
    // The order belongs to the login company 1000, which makes it an own order.
    const int own = NewOrder(2);
    Fill();
    Select(own);
    EXPECT_TRUE(view->IsCommandEnabled(CViewHome::ID_EDIT_ORDER));
    view->ChangeOrderState(32821);
    EXPECT_EQ(windows.opened, QList<int>{own});
    // A foreign order is not opened.
    view->m_pSelOrder->m_bOtherCompany = true;
    view->ChangeOrderState(32821);
    EXPECT_EQ(windows.opened, QList<int>{own});
    view->m_pSelOrder->m_bOtherCompany = false;

    frame->m_pRecvOrderLog = std::make_unique<CRecvOrderLog>(); // what the start-up chain makes
    view->ChangeOrderState(32893);
    ASSERT_TRUE(frame->m_pDlgRecvOrderLog);
    EXPECT_TRUE(frame->m_pDlgRecvOrderLog->isVisible());
    // The log object is new and has no lines for this order, so the window shows its one-line
    // notice with the order id in place of an empty list.
    EXPECT_EQ(frame->m_pDlgRecvOrderLog->Lines(), QStringList{QStringLiteral("관련 정보 없음 ( orderid: %1 )").arg(own)});
}

TEST_F(BoardCommands, CommandsOfWindowsNotBuiltStayDisabledUntilTheirOpenerIsThere)
{
    const int rider = Rider(1000, 3);
    const int order = NewOrder(3, rider);
    Fill();
    Select(order);
    // These commands depend on callbacks in m_openers, and none is set yet. The commands in the
    // next loop need no such callback and are available from the start.
    for (int id : {32921, 32807, 32908, 32823, 204, 205})
        EXPECT_FALSE(view->IsStateCommandBuilt(id)) << id;
    for (int id : {32821, 32925, 32893, 32824, 32825, 32916})
        EXPECT_TRUE(view->IsStateCommandBuilt(id)) << id;
    QList<QString> calls;
    view->m_openers.riderPosition = [&](int r, int o) { calls << QStringLiteral("pos %1 %2").arg(r).arg(o); };
    view->m_openers.riderCharge = [&](int r) { calls << QStringLiteral("charge %1").arg(r); };
    view->m_openers.riderNotice = [&](int o) { calls << QStringLiteral("notice %1").arg(o); };
    // The same ids that were unavailable above now report as built, so availability follows the
    // callback at the time of asking and is not fixed when the view is made.
    for (int id : {32921, 32807, 32908}) {
        EXPECT_TRUE(view->IsStateCommandBuilt(id)) << id;
        view->ChangeOrderState(id);
    }
    // Each opener gets only the ids it needs: the position one both rider and order, the charge
    // one the rider, and the notice one the order.
    EXPECT_EQ(calls, (QList<QString>{QStringLiteral("pos %1 %2").arg(rider).arg(order),
                                     QStringLiteral("charge %1").arg(rider), QStringLiteral("notice %1").arg(order)}));
}

TEST_F(BoardCommands, RiderRestrictionOnlyForTheParentCompanyOrTheCallCentre)
{
    const int rider = Rider(1000, 4);
    const int order = NewOrder(3, rider);
    // The order itself belongs to company 1000. Giving it another cut-off company lets the test
    // see that the restriction is preset with 1001, the cut-off company, and not with the order's
    // or the operator's company.
    Sql(QStringLiteral("UPDATE tbOrder SET cutoff_company_id = 1001 WHERE order_id = %1").arg(order));
    Fill();
    Select(order);
    QList<CViewHome::RiderStopPreset> shown;
    view->m_openers.riderStop = [&](const CViewHome::RiderStopPreset& p) { shown << p; };
    struct Case {
        const char* name;
        int company, parent, centre;
        bool opens;
    };
    // The login company is compared with the parent and with the call centre: 1000 equals the
    // parent, 10 equals the centre, and 1001 equals neither, so nothing opens.
    const Case cases[] = {
        {"parent company", 1000, 1000, 10, true},
        {"call centre", 10, 1000, 10, true},
        {"branch of neither", 1001, 1000, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        App().m_nCompanyCode = c.company;
        App().m_company.m_nParentCode = c.parent;
        App().m_company.m_nCenterCode = c.centre;
        view->ChangeOrderState(32823);
        // The size is asserted before shown[0] is read, so a missing call ends the test here and
        // not with an access past the end.
        ASSERT_EQ(shown.size(), c.opens ? 1 : 0);
        if (!c.opens)
            continue;
        EXPECT_EQ(shown[0].nCompanyID, 1001);
        EXPECT_EQ(shown[0].nRiderID, rider);
        EXPECT_EQ(shown[0].nRiderNo, 4);
        EXPECT_EQ(shown[0].strRiderName, Scalar(QStringLiteral("SELECT name FROM riders WHERE rider_id = %1").arg(rider)));
    }
}

TEST_F(BoardCommands, KindRiderRegistrationIsRefusedWithinTenDays)
{
    // The rider is from company 2000 while the marks are made by company 1000, so the limit goes
    // by who registered the rider, not by whom he rides for.
    const int rider = Rider(2000, 1);
    ASSERT_GT(rider, 0);
    const int order = NewOrder(3, rider);
    Fill();
    Select(order);
    QList<std::pair<int, bool>> opened;
    bool riderRead = true;
    // riderRead is captured by reference, so the test can later make the opener report that the
    // rider could not be read. The call is recorded either way.
    view->m_openers.kindRider = [&](int r, bool kind) {
        opened << std::make_pair(r, kind);
        return riderRead;
    };
    // Adds a mark by company 1000, kind or unkind, dated the given number of days back.
    auto mark = [&](bool kind, int daysAgo) {
        Sql(QStringLiteral("INSERT INTO rider_kind_marks (rider_id, company_id, kind, registered) "
                           "VALUES (%1, 1000, %2, localtimestamp(0) - interval '%3 days')")
                .arg(rider).arg(kind ? "true" : "false").arg(daysAgo));
    };
    // Registered kind 9 days ago, unkind 11 days ago, and by another company yesterday.
    mark(true, 9);
    mark(false, 11);
    Sql(QStringLiteral("INSERT INTO rider_kind_marks (rider_id, company_id, kind) VALUES (%1, 1001, false)").arg(rider));
    // Nine days is within the ten, so kind gives 1. For unkind, company 1000's own mark is eleven
    // days old and the recent one belongs to company 1001, so the answer is 0.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_GetKindRiderRecommend2(%d, %d, %d)", 1000, rider, 1)), 1);
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_GetKindRiderRecommend2(%d, %d, %d)", 1000, rider, 0)), 0);

    // 204 registers a kind rider and is stopped by the nine-day-old mark before the opener is
    // called; 205, for an unkind one, goes through with false.
    view->ChangeOrderState(204);
    EXPECT_EQ(sink.texts(), QStringList{"10일 이내에 친절기사에 등록 되었습니다."});
    EXPECT_TRUE(opened.isEmpty());
    sink.clear();
    view->ChangeOrderState(205);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(opened, (QList<std::pair<int, bool>>{{rider, false}}));
    // Here the opener is called but returns false, which brings up the message that the rider's
    // data could not be read.
    riderRead = false;
    view->ChangeOrderState(205);
    EXPECT_EQ(sink.texts(), QStringList{"기사정보를 가져오지 못하였습니다."});
    mark(false, 0);
    sink.clear();
    view->ChangeOrderState(205);
    EXPECT_EQ(sink.texts(), QStringList{"10일 이내에 불친절기사에 등록 되었습니다."});
    EXPECT_EQ(sink.boxes.value(0).type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    // Two calls in all: the successful one and the one that failed to read the rider. The last
    // attempt, refused because of the fresh mark, never reached the opener.
    EXPECT_EQ(opened.size(), 2);
}

// ---- numbers into the SMS pane ----------------------------------------------------------

TEST_F(BoardCommands, CustomerNumbersOfOneCompanyOnlyMobileAndOnce)
{
    const int a = NewOrder(2, 0, 1000, "010-1234-5678");
    const int b = NewOrder(2, 0, 1000, "02-555-1234");   // a landline is skipped
    const int c = NewOrder(2, 0, 1000, "01012345678");   // already listed
    const int d = NewOrder(2, 0, 1001, "010-9999-0000"); // another company
    const int e = NewOrder(2, 0, 1000, "011-222-3333");
    Fill();
    Select(a);
    SelectRows({a, b, c});
    view->ChangeOrderState(32824);
    // Numbers are reduced to digits before they are compared, so 010-1234-5678 and 01012345678
    // count as one.
    EXPECT_EQ(Recipients(), QStringList{"01012345678"});
    EXPECT_EQ(frame->PaneSms()->m_nSendCount, 1);
    EXPECT_TRUE(frame->m_bSmsPane);
    EXPECT_TRUE(sink.boxes.isEmpty());

    // The other company's number stops the command; the rows before it were added.
    SelectRows({e, d});
    view->ChangeOrderState(32824);
    EXPECT_EQ(Recipients(), (QStringList{"01012345678", "0112223333"}));
    EXPECT_EQ(sink.texts(), QStringList{"접수회사가 다른 번호는 전송할 수 없습니다.\n\n"
                                        "다른 회사 고객에게 전송 할려면 기존 번호를 삭제 하십시오!!"});
    // With the list emptied, the other company's customers may be sent to.
    frame->PaneSms()->RecipientList()->clear();
    sink.clear();
    SelectRows({d});
    view->ChangeOrderState(32824);
    EXPECT_EQ(Recipients(), QStringList{"01099990000"});
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(BoardCommands, RiderNumbersComeFromTheServer)
{
    const int r1 = Rider(1000, 1), r2 = Rider(1000, 2), r3 = Rider(1000, 3);
    // One rider for each case: r1 has a mobile with hyphens, r2 has no mobile but a 070 terminal
    // number, and r3 has r1's number written with spaces. Together with the order without a rider,
    // only 01077771111 may come out.
    Sql(QStringLiteral("UPDATE riders SET mobile = '010-7777-1111' WHERE rider_id = %1;"
                       "UPDATE riders SET mobile = '', pda_phone = '070-1234-5678' WHERE rider_id = %2;"
                       "UPDATE riders SET mobile = '010 7777 1111' WHERE rider_id = %3").arg(r1).arg(r2).arg(r3));
    const int a = NewOrder(3, r1), b = NewOrder(3, r2), c = NewOrder(3, r3), none = NewOrder(2);
    Fill();
    Select(a);
    SelectRows({a, b, c, none});
    view->ChangeOrderState(32825);
    EXPECT_EQ(Recipients(), QStringList{"01077771111"});
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// The row menu's 메 세 지 items, as the operator picks them: the number goes
// into the SMS pane with the company's phone as its callback number.
TEST_F(BoardCommands, MessageItemsOfTheRowMenuSetTheCallbackNumber)
{
    // The blanks around the number are deliberate: the callback field must show it trimmed.
    App().m_company.m_strTel = QStringLiteral(" 02-1577-0000 ");
    const int rider = Rider(1000, 1);
    Sql(QStringLiteral("UPDATE riders SET mobile = '010-7777-1111' WHERE rider_id = %1").arg(rider));
    const int order = NewOrder(3, rider, 1000, "010-1234-5678");
    Fill();
    QString picked;
    // Takes the place of the popup menu, which would wait for a person. It looks for the picked
    // caption under the 메 세 지 popup and returns its command id, or 0 for no choice when the item
    // is absent or disabled, so a greyed-out item would leave the pane empty and fail the test.
    view->m_fnTrackMenu = [&](const CStateMenu& menu, const QPoint&) {
        for (const CStateMenuItem& popup : menu.Items())
            if (popup.strCaption == QStringLiteral("메 세 지"))
                for (const CStateMenuItem& item : popup.children)
                    if (item.strCaption == picked && item.bEnabled)
                        return item.nID;
        return 0;
    };
    CPaneSms* pane = frame->PaneSms();
    ASSERT_TRUE(pane);
    struct Case {
        const char* item;
        const char* number;
    };
    const Case cases[] = {{"고객문자...", "01012345678"}, {"기사문자...", "01077771111"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Recipients, callback number and pane are all put back, so each case has to fill the pane
        // and bring it up by itself.
        pane->ClearRecipients();
        pane->CallbackCombo()->setEditText(QString());
        frame->ShowSmsPane(false);
        picked = QString::fromUtf8(c.item);
        SelectRows({order});
        view->OnRowRightClick(view->FindRecord(order), QPoint());
        EXPECT_EQ(Recipients(), QStringList{QString::fromLatin1(c.number)});
        EXPECT_EQ(pane->m_nSendCount, 1);
        EXPECT_EQ(pane->CallbackCombo()->currentText(), QStringLiteral("02-1577-0000"));
        EXPECT_TRUE(frame->m_bSmsPane);
        // The frame's own flag and the docking manager's state are separate, and both have to say
        // that the pane is open.
        EXPECT_FALSE(frame->PaneManager()->IsPaneClosed(CMainFrame::PaneSmsId));
        // A number already listed changes nothing, the callback number typed since included.
        pane->CallbackCombo()->setEditText(QStringLiteral("0212345678"));
        view->OnRowRightClick(view->FindRecord(order), QPoint());
        EXPECT_EQ(Recipients().size(), 1);
        EXPECT_EQ(pane->CallbackCombo()->currentText(), QStringLiteral("0212345678"));
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    }
}

// ---- the card-payment program ----------------------------------------------------------

TEST_F(BoardCommands, CardPaymentStartsTheVerifiedProgramWithItsArguments)
{
    QList<ProcessLaunchRequest> started;
    // Launches are caught here and no program is run. Returning true tells the caller that the
    // start succeeded.
    const ProcessLaunchSink previous = SetProcessLaunchSink([&](const ProcessLaunchRequest& r) {
        started << r;
        return true;
    });
    // Puts the previous sink back even when an ASSERT leaves the test early. The installed one
    // refers to the local list started and must not outlive it; restore is declared later, so it
    // is destroyed first.
    struct Restore {
        ProcessLaunchSink sink;
        ~Restore() { SetProcessLaunchSink(sink); }
    } restore{previous};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FtpServerDouble ftp(QStringLiteral("ftpuser"), QStringLiteral("card-pw"));
    ASSERT_TRUE(ftp.Start());
    // The double accepts only the password it was built with, so the same one is put where the
    // program looks up its FTP password.
    ASSERT_TRUE(CSecretStore::Write(QStringLiteral("SETTING"), QStringLiteral("FTPPWD"), QStringLiteral("card-pw")));
    App().m_webServer.nIP = {127, 0, 0, 1};
    // The subfolder card does not exist yet; the download has to create it.
    view->m_strCardPaymentFolder = folder.filePath(QStringLiteral("card"));
    view->m_nCardPaymentFtpPort = ftp.Port();

    // The charge of 23000 differs from the fixed fare of 12000 and the company from the login
    // company, so the arguments checked later show which order fields they come from.
    const int order = NewOrder(2, 0, 1001, QString(), 23000);
    Sql(QStringLiteral("UPDATE tbOrder SET pay_kind = 5 WHERE order_id = %1").arg(order));
    Fill();
    Select(order);
    // No merchant id: refused.
    view->ChangeOrderState(32916);
    EXPECT_EQ(sink.texts(), QStringList{"카드 가맹점으로 등록되어 있지 않습니다. 가맹점 등록 후 사용하세요"});
    EXPECT_TRUE(started.isEmpty());
    // The merchant id is checked before anything else, so a refused operator causes no connection
    // at all.
    EXPECT_EQ(ftp.ConnectionCount(), 0);

    // A program without its digest on the server is not kept, nor started.
    sink.clear();
    // The blank and the semicolon are there to show that the id reaches the program as one
    // argument and is not split or read by a shell.
    App().m_strCardMerchantID = QStringLiteral("HANBIT 001;x");
    ftp.AddFile(QStringLiteral("/data/CardPayment.dat"), QByteArray("#!/bin/sh\nexit 0\n"));
    view->ChangeOrderState(32916);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("카드결제 프로그램을 받지 못하였습니다."))) << qPrintable(sink.boxes[0].text);
    EXPECT_TRUE(started.isEmpty());
    const QString program = folder.filePath(QStringLiteral("card/CardPayment.dat"));
    // A file that fails the check must not stay behind, since a later call uses a program that is
    // already in place without fetching it.
    EXPECT_FALSE(QFile::exists(program));

    // With its digest it is fetched once and started with the arguments as a list.
    sink.clear();
    ftp.AddFileWithDigest(QStringLiteral("/data/CardPayment.dat"), QByteArray("#!/bin/sh\nexit 0\n"));
    view->ChangeOrderState(32916);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, program);
    // The arguments in order: merchant id, order id, customer charge, the order's company and the
    // customer's name.
    EXPECT_EQ(started[0].arguments, (QStringList{"HANBIT 001;x", QString::number(order), "23000", "1001", "고객"}));
    EXPECT_TRUE(QFile::exists(program));
    const int connections = ftp.ConnectionCount();
    view->ChangeOrderState(32916);
    EXPECT_EQ(started.size(), 2);
    EXPECT_EQ(ftp.ConnectionCount(), connections) << "a program in place is not fetched again";
}

// ---- quick search and reset ---------------------------------------------------------------

TEST_F(BoardCommands, QuickSearchReadsTheEditsWithoutTheirCueTexts)
{
    Fill();
    struct Case {
        const char* start;
        const char* dest;
        const char* rider;
        const char* startFilter;
        const char* destFilter;
        int riderFilter;
    };
    // An edit that still holds its cue text counts as empty, but only on an exact match: 출발 is a
    // real filter while 출발지 is not. For the rider, 0 is a number to search for, and -1 means no
    // filter, which is what an empty or non-numeric text gives.
    const Case cases[] = {
        {"역삼", "서교", "12", "역삼", "서교", 12},
        {"출발지", "도착지", "기사번호", "", "", -1},
        {"", "", "0", "", "", 0},
        {"출발", "도착", "abc", "출발", "도착", -1},
        {"역삼", "", "", "역삼", "", -1},
    };
    // All cases run on the same view, so the second row also shows that filters left by the first
    // one are cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + std::string("|") + c.dest + "|" + c.rider);
        Edit(CMainFrame::EditStart)->setText(QString::fromUtf8(c.start));
        Edit(CMainFrame::EditDest)->setText(QString::fromUtf8(c.dest));
        Edit(CMainFrame::EditRiderNo)->setText(QString::fromUtf8(c.rider));
        view->OnQuickSearch();
        EXPECT_EQ(view->m_strStartFilter, QString::fromUtf8(c.startFilter));
        EXPECT_EQ(view->m_strDestFilter, QString::fromUtf8(c.destFilter));
        EXPECT_EQ(view->m_nRiderFilter, c.riderFilter);
    }
}

TEST_F(BoardCommands, CompanyChoiceFiltersAndResetShowsEveryRowAgain)
{
    const int a = NewOrder(2, 0, 1000), b = NewOrder(2, 0, 1001);
    // Order a keeps the start place 역삼동 that NewOrder gives it, so the start filter 역삼 tells the
    // two apart.
    Sql(QStringLiteral("UPDATE tbOrder SET start_place = '신촌동' WHERE order_id = %1").arg(b));
    Fill();
    Edit(CMainFrame::EditStart)->setText(QStringLiteral("역삼"));
    Edit(CMainFrame::EditContent)->setText(QStringLiteral("고객"));
    // Text that is no number gives rider filter -1, so it hides no row, but the reset still has to
    // clear it from the edit.
    Edit(CMainFrame::EditRiderNo)->setText(QStringLiteral("abc"));
    auto* company = frame->RibbonBar()->ControlAs<QComboBox>(CMainFrame::ComboBoardCompany);
    ASSERT_TRUE(company);
    // Qt sends activated only when a user picks an entry, so the test sends it itself. The index
    // stays the same; the point is that a company choice also applies the texts in the edits.
    emit company->activated(company->currentIndex());
    EXPECT_EQ(view->m_strStartFilter, QStringLiteral("역삼"));
    EXPECT_TRUE(view->FindRecord(a)->IsVisible());
    EXPECT_FALSE(view->FindRecord(b)->IsVisible());

    // 1435 is the ribbon's reset, run through the command table as a button press would be.
    ASSERT_TRUE(frame->Commands()->Execute(1435));
    for (int id : {int(CMainFrame::EditStart), int(CMainFrame::EditContent), int(CMainFrame::EditDest),
                   int(CMainFrame::EditRiderNo)})
        EXPECT_TRUE(Edit(id)->text().isEmpty()) << id;
    // Empty edits alone would not do: the view keeps its own copies of the filters, and rows would
    // stay hidden if these were not cleared too.
    EXPECT_TRUE(view->m_strStartFilter.isEmpty());
    EXPECT_TRUE(view->m_strContentFilter.isEmpty());
    EXPECT_EQ(view->m_nRiderFilter, -1);
    EXPECT_TRUE(view->FindRecord(a)->IsVisible());
    EXPECT_TRUE(view->FindRecord(b)->IsVisible());
}

} // namespace
