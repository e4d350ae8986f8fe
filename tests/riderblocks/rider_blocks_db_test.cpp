// Blocked riders, rider groups and bad outside riders against the demo
// database: the dialogs, what the server stores and what a block does to
// the dispatch of the blocking company's orders.
#include "app/RiderOrderOpeners.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/past/CDlgOldOrderList.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"
#include "riders/CDlgRiderGroup.h"
#include "riders/CDlgRiderOutsideReg.h"
#include "riders/CDlgStopAdd.h"
#include "riders/CDlgStopRider.h"
#include "riders/CRecordBadOutsideRider.h"
#include "riders/CRecordRiderGroup.h"
#include "riders/CRecordRiderStopList.h"
#include "riders/CRecordSemiRiderInfo.h"
#include "riders/RiderCommands.h"
#include "services/CDispatchService.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <memory>

namespace {

const QString kRestricted = QStringLiteral("배차가 제한된 기사입니다.");

// Logs in as company 1000 of the demo data and offers helpers that read the database directly. The
// tests act through a dialog or a service and then compare with what SQL, the rider search and a
// dispatch say, so a change that reaches the screen but not the server is noticed.
class RiderBlocksDb : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the lines below would run without a usable database.
        if (HasFatalFailure())
            return;
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_strUserName = QStringLiteral("배차원");
        // The demo's head office: its own parent, centre 10.
        App().m_company.m_nParentCode = 1000;
        App().m_company.m_nCenterCode = 10;
        // Puts every rider on duty, and the next statement clears their limits, so that a rider
        // who is refused or not listed in a test is so because of a block and not because of the
        // demo data.
        Sql("UPDATE rider_status SET on_duty = true");
        Sql("UPDATE riders SET retired = false, limited = false, pda_block = false, share_block = false, "
            "own_order_limit = 0, share_order_limit = 0");
        doc = std::make_unique<CPloverDoc>(App());
        // The application gets a plain pointer while the fixture keeps the ownership.
        App().m_pDoc = doc.get();
    }
    void TearDown() override
    {
        // The document is destroyed with the fixture, after TearDown, so the pointer is cleared
        // here and does not outlive it.
        App().m_pDoc = nullptr;
        SeededDbTest::TearDown();
    }

    // toInt() gives 0 for a text that is not a number, so a caller for whom 0 would be misleading
    // has to check for it.
    static int Int(const QString& sql) { return Scalar(sql).toInt(); }
    static int Rider(int company, int no)
    {
        return Int(QStringLiteral("SELECT rider_id FROM riders WHERE company_id = %1 AND rider_no = %2").arg(company).arg(no));
    }
    // Stores the order in state 2, the same state Dispatch names as the one it has seen. The two
    // numbers have to be kept in step.
    static int NewOrder(int company)
    {
        return Int(QStringLiteral("INSERT INTO tbOrder (company_id, state, start_place, dest_place, total_fare, "
                                  "customer_name) VALUES (%1, 2, '역삼동', '서교동', 12000, '고객') RETURNING order_id")
                       .arg(company));
    }
    // The dispatch of a waiting order to the rider: empty when done, else the refusal.
    static QString Dispatch(int orderID, int rider)
    {
        tagRiderDispatch d;
        d.nOrderID = orderID;
        d.nSeenState = 2;
        d.nRider = rider;
        const CResult<bool> r = CDispatchService(App()).DispatchFromMap(d);
        if (r && r.Value())
            return QString();
        // A refusal without a message becomes "failed", because an empty string would read as a
        // completed dispatch.
        return r.Message().isEmpty() ? QStringLiteral("failed") : r.Message();
    }
    // Tells whether the rider search of the given company returns the rider. The search is run
    // under that company's code, which is put back before the result is looked at, so none of the
    // return paths leaves the session changed.
    static bool Listed(int company, int rider)
    {
        const int saved = App().m_nCompanyCode;
        App().m_nCompanyCode = company;
        const auto rows = CDispatchService(App()).FindRiders(QString(), false, 4, false, 0, 0);
        App().m_nCompanyCode = saved;
        EXPECT_TRUE(rows.Ok());
        for (const tagRiderDistanceRow& r : rows.Value())
            if (r.nRiderID == rider)
                return true;
        return false;
    }
    // Collects the records that pass the grid's current filter, in display order. A record of
    // another type comes out as a null pointer, so Row must match the grid.
    template <class Row>
    static std::vector<Row*> Shown(CReportControl* grid)
    {
        std::vector<Row*> rows;
        for (CReportRecord* r : grid->GetModel()->GetShownRecords())
            rows.push_back(dynamic_cast<Row*>(r));
        return rows;
    }

    std::unique_ptr<CPloverDoc> doc;
    // Receives the message boxes that the dialogs raise. Boxes and texts() hold what was asked or
    // told, answers supplies the button for a question, and clear() is called between steps so
    // that a count covers one step.
    RecordingMessageSink sink;
};

// ---- blocking ---------------------------------------------------------------------

TEST_F(RiderBlocksDb, WithoutARiderThePickListLoadsAndOkAsksForOne)
{
    CDlgStopAdd dlg(App());
    // The dialog is never run modally here, so its initialisation is called by hand; it loads the
    // grid that the next line reads.
    dlg.OnInitDialog();
    const auto rows = Shown<CRecordSemiRiderInfo>(dlg.Grid());
    // The working riders of the head office (companies 1000 and 1001) only.
    EXPECT_EQ(int(rows.size()), Int("SELECT count(*) FROM riders WHERE company_id IN (1000, 1001) AND NOT retired"));
    for (const CRecordSemiRiderInfo* r : rows)
        EXPECT_NE(Int(QStringLiteral("SELECT company_id FROM riders WHERE rider_id = %1").arg(r->m_nRiderKey)), 2000);
    dlg.OnOK();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사를 선택하세요!")});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The refusal must come before anything is stored, so the table is still empty.
    EXPECT_EQ(Int("SELECT count(*) FROM rider_blocks"), 0);
}

TEST_F(RiderBlocksDb, APresetRiderIsShownAndTheListWaitsForASearch)
{
    const int rider = Rider(1000, 3);
    CDlgStopAdd dlg(App());
    // The preset has to come before OnInitDialog, which fills the number and name fields from it
    // and leaves the grid unloaded.
    dlg.PresetRider(0, rider);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.RiderNoEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(dlg.RiderNameEdit()->text(), QStringLiteral("이성진"));
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 0);

    // A text that matches nothing shows nothing; cleared, every loaded row.
    dlg.SearchEdit()->setText(QStringLiteral("없는기사"));
    // The first search loads the riders even though its text matches none. The record count
    // therefore gives the loaded rows, and the shown count what the filter lets through.
    dlg.OnBnClickedSearch();
    const int loaded = dlg.Grid()->GetModel()->GetRecordCount();
    EXPECT_GT(loaded, 20);
    EXPECT_EQ(dlg.Grid()->GetModel()->GetShownRecordCount(), 0);
    dlg.SearchEdit()->clear();
    dlg.OnBnClickedSearch();
    EXPECT_EQ(dlg.Grid()->GetModel()->GetShownRecordCount(), loaded);

    // A name filters locally; a pick copies the name, not the phone.
    dlg.SearchEdit()->setText(QStringLiteral("강영호"));
    dlg.OnBnClickedSearch();
    const auto rows = Shown<CRecordSemiRiderInfo>(dlg.Grid());
    ASSERT_EQ(rows.size(), 1u);
    dlg.OnRowClick(rows[0]);
    // The pick replaces the preset rider altogether: the key now belongs to a rider of company
    // 1001, although the dialog was opened for one of company 1000.
    EXPECT_EQ(dlg.m_nRiderKey, Rider(1001, 12));
    EXPECT_EQ(dlg.RiderNameEdit()->text(), QStringLiteral("강영호"));
    EXPECT_EQ(dlg.RiderNoEdit()->text(), QStringLiteral("12"));
}

TEST_F(RiderBlocksDb, ABlockBarsTheRiderFromTheCompanysOrdersUntilLifted)
{
    const int rider = Rider(1000, 5);
    // Without this the later check that he is missing from the list would prove nothing.
    ASSERT_TRUE(Listed(1000, rider));
    CDlgStopAdd dlg(App());
    dlg.PresetRider(1000, rider);
    dlg.OnInitDialog();
    // The quote and the SQL words have to come back unchanged from the table, which requires that
    // the reason reaches the server as a value and not as part of a statement.
    dlg.ReasonEdit()->setPlainText(QStringLiteral("고객 불만'; DROP TABLE riders; --"));
    dlg.OnOK();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('|').toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id || '/' || reason FROM rider_blocks WHERE rider_id = %1").arg(rider)),
              QStringLiteral("1000/고객 불만'; DROP TABLE riders; --"));

    // Company 1000's search leaves him out and its dispatch refuses him;
    // the branch 1001 still dispatches to him.
    EXPECT_FALSE(Listed(1000, rider));
    EXPECT_TRUE(Listed(1001, rider));
    // This order is kept for the end of the test: the refused dispatch leaves it in state 2, so
    // the same order can be dispatched once the block is lifted.
    const int own = NewOrder(1000);
    EXPECT_EQ(Dispatch(own, rider), kRestricted);
    EXPECT_EQ(Int(QStringLiteral("SELECT state FROM tbOrder WHERE order_id = %1").arg(own)), 2);
    EXPECT_EQ(Dispatch(NewOrder(1001), rider), QString());

    // Lifted from the call centre's list, the dispatch passes.
    App().m_company.m_nCenterCode = 1000;
    CDlgStopRider list(App());
    list.OnInitDialog();
    const auto rows = Shown<CRecordRiderStopList>(list.Grid());
    ASSERT_EQ(rows.size(), 1u);
    // The unblock handler works on the grid's current row, so one is focused before it is called.
    list.Grid()->SetFocusedRecord(rows[0]);
    // asked first, as a deletion is: No keeps the block
    sink.answers = {IDNO};
    list.OnBnClickedUnblock();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("선택한 기사의 차단을 해제하시겠습니까?"));
    // The mask isolates the button set from the icon and default-button bits that share the type
    // value.
    EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_EQ(list.Grid()->GetModel()->GetShownRecordCount(), 1);
    EXPECT_FALSE(Listed(1000, rider));
    // Clearing drops the first question, so the single box counted below is the second one. It
    // also shows that a successful unblock adds no message of its own.
    sink.clear();
    sink.answers = {IDYES};
    list.OnBnClickedUnblock();
    EXPECT_EQ(sink.boxes.size(), 1) << sink.texts().join('|').toStdString();
    EXPECT_EQ(list.Grid()->GetModel()->GetShownRecordCount(), 0);
    EXPECT_TRUE(Listed(1000, rider));
    EXPECT_EQ(Dispatch(own, rider), QString());
}

// The head office of the demo (centre 10, not itself) blocks from the board
// and lifts the block in 기사관리's 차단 기사 window.
TEST_F(RiderBlocksDb, TheHeadOfficesBlockIsListedInItsWindowAndLifted)
{
    // The fixture sets the parent and centre codes by hand; this makes sure that the demo row
    // really holds the same 1000 and 10.
    ASSERT_EQ(Scalar("SELECT parent_code || '/' || center_code FROM companies WHERE company_id = 1000"),
              QStringLiteral("1000/10"));
    const int rider = Rider(1000, 6);
    // The board's opener hands the order's company (0 on the demo's orders).
    CDlgStopAdd add(App());
    // With company 0 the block falls to the session's own company, as the search for company 1000
    // shows after OnOK.
    add.PresetRider(0, rider);
    add.OnInitDialog();
    add.ReasonEdit()->setPlainText(QStringLiteral("배송 지연"));
    add.OnOK();
    ASSERT_EQ(add.result(), QDialog::Accepted) << sink.texts().join('|').toStdString();
    ASSERT_FALSE(Listed(1000, rider));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    // Restores the profile file and the right however the test ends, a failed ASSERT included. It
    // is declared after the temporary folder and before the frame, so it is destroyed between
    // them: the frame still closes with the temporary profile, and the override is gone before its
    // folder is deleted.
    struct ProfileBack {
        ~ProfileBack()
        {
            CProfile::SetFileOverride(QString());
            App().m_bRightRiderAdmin = false;
        }
    } back;
    App().m_bRightRiderAdmin = true; // the tab 기사관리
    CMainFrame frame(App());
    frame.SetViewHome(nullptr, new QWidget(), nullptr);
    RegisterRiderCommands(App(), &frame);
    auto* button = frame.RibbonBar()->ControlAs<QToolButton>(CMainFrame::TabRider, 246);
    ASSERT_NE(button, nullptr);
    QStringList listed;
    // Stays -1 if the callback never reaches the dialog, which keeps that case apart from a list
    // emptied to 0.
    int left = -1;
    // The click below runs a modal dialog and does not return until it closes. The timer is
    // therefore queued first and fires inside the dialog's own event loop, where it does the
    // user's part.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CDlgStopRider*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        const auto rows = Shown<CRecordRiderStopList>(dlg->Grid());
        for (CRecordRiderStopList* r : rows)
            listed << r->GetItem(3)->GetCaption(nullptr);
        if (!rows.empty()) {
            dlg->Grid()->SetFocusedRecord(rows[0]);
            sink.answers = {IDYES}; // "선택한 기사의 차단을 해제하시겠습니까?"
            dlg->UnblockButton()->click();
        }
        // Read while the dialog is still open; reject() then ends the modal loop and lets click()
        // return.
        left = dlg->Grid()->GetModel()->GetShownRecordCount();
        dlg->reject();
    });
    button->click();
    // Item 3 of a list row holds the reason of the block, so this ties the listed row to the block
    // made through the first dialog.
    EXPECT_EQ(listed, QStringList{QStringLiteral("배송 지연")});
    EXPECT_EQ(left, 0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("선택한 기사의 차단을 해제하시겠습니까?")});
    EXPECT_EQ(Int("SELECT count(*) FROM rider_blocks"), 0);
    EXPECT_TRUE(Listed(1000, rider));
}

TEST_F(RiderBlocksDb, ARefusedBlockSaysWhyAndStaysOpen)
{
    struct Case {
        int company;
        int rider;
        const char* message;
    };
    // Written directly to the table, so the first case meets a block that already exists.
    Sql(QStringLiteral("INSERT INTO rider_blocks (company_id, rider_id) VALUES (1000, %1)").arg(Rider(1000, 1)));
    const Case cases[] = {
        {0, Rider(1000, 1), "이미 차단된 기사입니다."},    // the opener's 0: the session's company 1000
        {1000, Rider(2000, 1), "차단할 수 없는 기사입니다."}, // a rider of another head office
        {2000, Rider(1000, 2), "차단할 수 없는 기사입니다."}, // a company of another head office
        {1000, 999999, "차단할 수 없는 기사입니다."},
    };
    for (const Case& c : cases) {
        // The cases share one sink, so it is emptied to let each compare a single message.
        sink.clear();
        CDlgStopAdd dlg(App());
        dlg.PresetRider(c.company, c.rider);
        dlg.OnInitDialog();
        dlg.OnOK();
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)}) << c.rider;
        EXPECT_NE(dlg.result(), QDialog::Accepted) << c.rider;
    }
    // The one row is the block inserted at the start; no refused case has added another.
    EXPECT_EQ(Int("SELECT count(*) FROM rider_blocks"), 1);
}

TEST_F(RiderBlocksDb, ABranchHasNoListsAndOthersBlocksCannotBeLifted)
{
    const int mine = Rider(1000, 7);
    // The two blocks cross: the branch blocks a rider of the head office, and the head office one
    // of the branch. Each list can then be recognised by its reason text.
    Sql(QStringLiteral("INSERT INTO rider_blocks (company_id, rider_id, reason) VALUES (1001, %1, '지사 차단'), "
                       "(1000, %2, '본사 차단')").arg(mine).arg(Rider(1001, 2)));
    // The branch 1001 is neither its head office (1000) nor its centre (10):
    // nothing for either kind.
    {
        App().m_nCompanyCode = 1001;
        CDlgStopRider list(App());
        list.OnInitDialog();
        EXPECT_EQ(list.Grid()->GetModel()->GetRecordCount(), 0);
        list.OnBnClickedOthers();
        EXPECT_EQ(list.Grid()->GetModel()->GetRecordCount(), 0);
    }
    // Back to the head office, now as its own centre too, so that both lists have something to
    // show.
    App().m_nCompanyCode = 1000;
    App().m_company.m_nCenterCode = 1000;
    CDlgStopRider list(App());
    list.OnInitDialog();
    auto rows = Shown<CRecordRiderStopList>(list.Grid());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetItem(3)->GetCaption(nullptr), QStringLiteral("본사 차단"));
    EXPECT_TRUE(list.UnblockButton()->isEnabled());

    list.OnBnClickedOthers();
    // The other companies' blocks are for viewing only, so switching to them turns the unblock
    // button off.
    EXPECT_FALSE(list.UnblockButton()->isEnabled());
    rows = Shown<CRecordRiderStopList>(list.Grid());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetItem(3)->GetCaption(nullptr), QStringLiteral("지사 차단"));

    // Another head office cannot lift a block of this one.
    const int block = rows[0]->m_nBlockID;
    // Only the user id changes while the company code in the application stays 1000, so the
    // refusal has to follow from the login. Both blocks must still be there afterwards.
    App().m_nUserID = LogInToCompany(2000);
    EXPECT_FALSE(CRiderService(App()).UnblockRider(block).Ok());
    EXPECT_EQ(Int("SELECT count(*) FROM rider_blocks"), 2);
}

TEST_F(RiderBlocksDb, ThePastOrderListBlocksTheOrdersRider)
{
    // The opener is a static member and starts out empty; SetRiderOrderOpeners installs it.
    EXPECT_FALSE(CDlgOldOrderList::s_fnRiderStop);
    SetRiderOrderOpeners(App(), nullptr, nullptr);
    ASSERT_TRUE(CDlgOldOrderList::s_fnRiderStop);
    CObjOrder order;
    order.m_nRiderID = Rider(1001, 4);
    // This value ends up as the dialog's company, the first field of the text collected below.
    order.m_nRef62 = 1001;
    QString shown;
    // Queued before the opener runs, because the opener returns only when its modal dialog has
    // closed. The callback notes the fields and rejects the dialog, so nothing is blocked.
    QTimer::singleShot(0, [&shown] {
        auto* dlg = qobject_cast<CDlgStopAdd*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // The fields are company, rider key, rider number, name and loaded rows. The last must be
        // 0, since a preset rider leaves the list waiting for a search.
        shown = QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(dlg->m_nCompany)
                    .arg(dlg->m_nRiderKey)
                    .arg(dlg->RiderNoEdit()->text(), dlg->RiderNameEdit()->text())
                    .arg(dlg->Grid()->GetModel()->GetRecordCount());
        dlg->reject();
    });
    CDlgOldOrderList::s_fnRiderStop(nullptr, order);
    // The static hook would outlive this test and the application state it was set up with, so it
    // is emptied again.
    CDlgOldOrderList::s_fnRiderStop = nullptr;
    EXPECT_EQ(shown, QStringLiteral("1001|%1|4|임준호|0").arg(Rider(1001, 4)));
    EXPECT_EQ(Int("SELECT count(*) FROM rider_blocks"), 0);
}

// ---- rider groups -------------------------------------------------------------------

class RiderGroupsDb : public RiderBlocksDb {
protected:
    static std::vector<QString> Names(const CDlgRiderGroup& dlg)
    {
        std::vector<QString> names;
        for (CReportRecord* r : dlg.Grid()->GetModel()->GetShownRecords())
            names.push_back(static_cast<CRecordRiderGroup*>(r)->GroupName());
        return names;
    }
    // Finds a shown group by its name, or gives null when there is none. The row still belongs to
    // the grid's model, so the caller must not delete it.
    static CRecordRiderGroup* Row(const CDlgRiderGroup& dlg, const QString& name)
    {
        for (CReportRecord* r : dlg.Grid()->GetModel()->GetShownRecords())
            if (static_cast<CRecordRiderGroup*>(r)->GroupName() == name)
                return static_cast<CRecordRiderGroup*>(r);
        return nullptr;
    }
    // max() is an aggregate and yields one row even when no group matches. Its null then becomes
    // '-', so '-' means that the group is no longer stored.
    static QString Stored(int id)
    {
        return Scalar(QStringLiteral("SELECT COALESCE(max(name), '-') FROM rider_groups WHERE group_id = %1").arg(id));
    }
};

TEST_F(RiderGroupsDb, AddRenameAndAnEmptyNameWithAQuote)
{
    CDlgRiderGroup dlg(App());
    dlg.OnInitDialog();
    const size_t before = Names(dlg).size();
    EXPECT_EQ(int(before), Int("SELECT count(*) FROM rider_groups WHERE company_id IN (1000, 1001)"));

    // An empty name is refused with a warning and adds no row.
    dlg.NameEdit()->clear();
    dlg.OnBnClickedSave();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("그룹명을 입력하세요"));
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    EXPECT_EQ(Names(dlg).size(), before);
    sink.clear();

    dlg.NameEdit()->setText(QStringLiteral("O'Neil 조"));
    dlg.OnBnClickedSave();
    CRecordRiderGroup* row = Row(dlg, QStringLiteral("O'Neil 조"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Stored(row->GroupID()), QStringLiteral("O'Neil 조"));
    // The field is emptied only after a successful save; after the refused duplicate below it
    // keeps its text.
    EXPECT_TRUE(dlg.NameEdit()->text().isEmpty());

    // The same name again is refused without a word; the text stays.
    dlg.NameEdit()->setText(QStringLiteral("O'Neil 조"));
    dlg.OnBnClickedSave();
    EXPECT_EQ(Names(dlg).size(), before + 1);
    EXPECT_EQ(dlg.NameEdit()->text(), QStringLiteral("O'Neil 조"));
    EXPECT_TRUE(sink.boxes.isEmpty());

    // A double click renames that group until the change succeeds.
    dlg.OnRowDblClick(row);
    // The button's caption shows the mode: the same button adds a group or renames the one that
    // was double-clicked.
    EXPECT_EQ(dlg.SaveButton()->text(), QStringLiteral("수정"));
    EXPECT_EQ(dlg.NameEdit()->text(), QStringLiteral("O'Neil 조"));
    dlg.NameEdit()->setText(QStringLiteral("야간 '조'"));
    dlg.OnBnClickedSave();
    EXPECT_EQ(Stored(row->GroupID()), QStringLiteral("야간 '조'"));
    // The rename updates the existing row object, so the pointer found earlier still serves. The
    // total stays at one more than at the start.
    EXPECT_EQ(row->GroupName(), QStringLiteral("야간 '조'"));
    EXPECT_EQ(dlg.SaveButton()->text(), QStringLiteral("추가"));
    EXPECT_EQ(dlg.m_nEditGroupID, 0);
    EXPECT_EQ(Names(dlg).size(), before + 1);
}

TEST_F(RiderGroupsDb, DeleteReassignsRidersKeepsRefusedRowsAndLeavesEditMode)
{
    // Both counts are taken before the deletion, because the riders of group 1 have to turn up in
    // group 0 afterwards: the expected total there is the sum of the two.
    const int riders = Int("SELECT count(*) FROM riders WHERE rider_group_id = 1");
    const int ungrouped = Int("SELECT count(*) FROM riders WHERE rider_group_id = 0");
    ASSERT_GT(riders, 0);
    CDlgRiderGroup dlg(App());
    dlg.OnInitDialog();
    CRecordRiderGroup* first = nullptr;
    CRecordRiderGroup* gone = nullptr;
    // Picks group 1, which has riders, and the first other group, which will be removed behind the
    // dialog's back.
    for (CReportRecord* r : dlg.Grid()->GetModel()->GetShownRecords()) {
        auto* g = static_cast<CRecordRiderGroup*>(r);
        if (g->GroupID() == 1)
            first = g;
        else if (!gone)
            gone = g;
    }
    ASSERT_TRUE(first && gone);
    const size_t before = Names(dlg).size();

    // Nothing selected; then a cancelled question.
    dlg.OnBnClickedDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제할 레코드를 선택해 주세요")});
    dlg.Grid()->GetView()->selectAll();
    sink.clear();
    sink.answers = {IDCANCEL};
    dlg.OnBnClickedDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제 하시겠습니까?")});
    EXPECT_EQ(Names(dlg).size(), before);

    // Group `gone` was deleted meanwhile: its delete is refused, its row stays.
    const int goneID = gone->GroupID();
    Sql(QStringLiteral("DELETE FROM rider_groups WHERE group_id = %1").arg(goneID));
    dlg.Grid()->ClearSelection();
    // Starts renaming the group that is about to be deleted, so the deletion also has to end the
    // edit mode.
    dlg.OnRowDblClick(first);
    dlg.Grid()->SetMultipleSelection(true);
    dlg.Grid()->SetFocusedRecord(first);
    // Select without clearing adds this row to the focused one. Multiple selection was switched on
    // before, as two rows have to be selected at once.
    dlg.Grid()->GetView()->selectionModel()->select(
        dlg.Grid()->GetModel()->IndexOfRecord(gone), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(dlg.Grid()->GetSelectedRecords().size(), 2u);
    sink.clear();
    dlg.OnBnClickedDelete();
    EXPECT_EQ(Row(dlg, first->GroupName()), nullptr);
    // Each selected row has its own outcome: the refused one stays in the grid although the other
    // was deleted in the same run.
    EXPECT_NE(Row(dlg, gone->GroupName()), nullptr);
    EXPECT_EQ(Stored(1), QStringLiteral("-"));
    EXPECT_EQ(Int("SELECT count(*) FROM riders WHERE rider_group_id = 1"), 0);
    EXPECT_EQ(Int("SELECT count(*) FROM riders WHERE rider_group_id = 0"), ungrouped + riders);
    // The deleted group was being renamed: the dialog is back in add mode.
    EXPECT_EQ(dlg.m_nEditGroupID, 0);
    EXPECT_EQ(dlg.m_pEditRecord, nullptr);
    EXPECT_EQ(dlg.SaveButton()->text(), QStringLiteral("추가"));
}

TEST_F(RiderGroupsDb, GroupsOfAnotherHeadOfficeAreOutOfReach)
{
    const int other = Int("SELECT min(group_id) FROM rider_groups WHERE company_id = 2000");
    // min() over no rows is null and would arrive here as 0, so this also makes sure that company
    // 2000 has a group at all.
    ASSERT_GT(other, 0);
    CRiderService riders(App());
    // The service is called directly, because the dialog lists the groups of the own head office
    // and offers no way to reach this one.
    EXPECT_FALSE(riders.RenameRiderGroup(other, QStringLiteral("남의 그룹")).Ok());
    EXPECT_FALSE(riders.DeleteRiderGroup(other).Ok());
    EXPECT_NE(Stored(other), QStringLiteral("남의 그룹"));
    // '-' would mean the group was deleted, so the two checks together show that it kept both its
    // name and its row.
    EXPECT_NE(Stored(other), QStringLiteral("-"));
}

// ---- bad outside riders -------------------------------------------------------------

class BadOutsideDb : public RiderBlocksDb {
protected:
    // Opens the dialog as a user would find it: initialisation loads the list and with it the
    // document's map of bad outside riders.
    std::unique_ptr<CDlgRiderOutsideReg> Open()
    {
        auto dlg = std::make_unique<CDlgRiderOutsideReg>(App());
        dlg->OnInitDialog();
        return dlg;
    }
    // Fills the four inputs without submitting them; the caller decides when to call OnOK.
    static void Type(CDlgRiderOutsideReg& dlg, const QString& company, const QString& name, const QString& phone,
                     const QString& memo)
    {
        dlg.Edit(CDlgRiderOutsideReg::IDC_COMPANY)->setText(company);
        dlg.Edit(CDlgRiderOutsideReg::IDC_RIDER_NAME)->setText(name);
        dlg.Edit(CDlgRiderOutsideReg::IDC_PHONE)->setText(phone);
        dlg.Edit(CDlgRiderOutsideReg::IDC_MEMO)->setText(memo);
    }
    static QSet<QString> ListedPhones(const CDlgRiderOutsideReg& dlg)
    {
        QSet<QString> phones;
        for (CReportRecord* r : dlg.Grid()->GetModel()->GetShownRecords())
            phones.insert(r->GetItem(2)->GetCaption(nullptr));
        return phones;
    }
    // The map is keyed by phone number as the list shows it, so the two can be compared directly
    // as sets. The keys are held in a local first, since begin() and end() must come from the same
    // list.
    QSet<QString> MapPhones() const
    {
        const QList<QString> keys = doc->m_mapBadOutsideRider.keys();
        return QSet<QString>(keys.begin(), keys.end());
    }
};

TEST_F(BadOutsideDb, AddTwiceDeleteAndTheMapFollowsEachLoad)
{
    doc->m_mapBadOutsideRider.insert(QStringLiteral("01000000000"), 99); // gone after a load
    auto dlg = Open();
    EXPECT_EQ(ListedPhones(*dlg), (QSet<QString>{QStringLiteral("010-1234-5678"), QStringLiteral("010-9876-5432"),
                                                 QStringLiteral("010-5555-0101")}));
    // The invented number inserted above is not in the list, so equal sets show that a load
    // replaces the map and does not merely add to it.
    EXPECT_EQ(MapPhones(), ListedPhones(*dlg));

    Type(*dlg, QStringLiteral("번개'퀵"), QStringLiteral("홍길동"), QStringLiteral("010-4444-7777"),
         QStringLiteral("파손 '2회'"));
    dlg->OnOK();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("등록 완료"));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("성공"));
    // The dialog sends the number as digits only, while the input keeps the dashes as typed. That
    // is why the list and the map show the new entry without dashes.
    EXPECT_EQ(dlg->m_strPhone, QStringLiteral("01044447777"));
    EXPECT_EQ(dlg->Edit(CDlgRiderOutsideReg::IDC_PHONE)->text(), QStringLiteral("010-4444-7777"));
    EXPECT_EQ(Scalar("SELECT rider_company || '|' || memo || '|' || mobile || '|' || company_id FROM bad_outside_riders "
                     "WHERE rider_name = '홍길동'"),
              QStringLiteral("번개'퀵|파손 '2회'|01044447777|1000"));
    EXPECT_TRUE(ListedPhones(*dlg).contains(QStringLiteral("01044447777")));
    EXPECT_EQ(MapPhones(), ListedPhones(*dlg));

    // The same phone again (dashes or not): -2, the texts stay.
    sink.clear();
    dlg->Edit(CDlgRiderOutsideReg::IDC_PHONE)->setText(QStringLiteral("01044447777"));
    // The phone is now typed without dashes, yet it matches the stored entry, because the first
    // one was reduced to the same digits.
    dlg->OnOK();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("이미 등록된 정보가 있습니다."));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("오류"));
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONERROR));
    // Calls the service directly to see the code behind the message, as the dialog shows only the
    // text.
    EXPECT_EQ(CRiderService(App()).AddBadOutsideRider(QString(), QString(), QStringLiteral("01044447777"), QString())
                  .Code(),
              -2);
    EXPECT_EQ(dlg->Edit(CDlgRiderOutsideReg::IDC_RIDER_NAME)->text(), QStringLiteral("홍길동"));

    // Delete: nothing selected, then the new entry.
    sink.clear();
    dlg->OnBnClickedDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("선택된 사항이 없습니다!")});
    // A reload may have replaced the rows, so the new entry is looked up by its phone in the
    // current ones.
    for (CReportRecord* r : dlg->Grid()->GetModel()->GetShownRecords())
        if (r->GetItem(2)->GetCaption(nullptr) == QStringLiteral("01044447777"))
            dlg->Grid()->SetFocusedRecord(r);
    sink.clear();
    dlg->OnBnClickedDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제 되었습니다.")});
    EXPECT_FALSE(ListedPhones(*dlg).contains(QStringLiteral("01044447777")));
    EXPECT_EQ(Int("SELECT count(*) FROM bad_outside_riders WHERE rider_name = '홍길동'"), 0);
    // The deletion reloads the list too, so the map has lost the number along with the grid.
    EXPECT_EQ(MapPhones(), ListedPhones(*dlg));
}

TEST_F(BadOutsideDb, AnInvalidPhoneIsNotSentAndOtherOfficesEntriesStay)
{
    auto dlg = Open();
    const int before = Int("SELECT count(*) FROM bad_outside_riders");
    // A landline number, which the dialog turns down before any row is written.
    Type(*dlg, QString(), QStringLiteral("김기사"), QStringLiteral("02-1234-5678"), QString());
    dlg->OnOK();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("기사의 휴대폰번호가 올바르지 않습니다."));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("오류"));
    EXPECT_EQ(Int("SELECT count(*) FROM bad_outside_riders"), before);
    // The server keeps the rule too, and an entry of another head office
    // cannot be deleted from here.
    EXPECT_EQ(CRiderService(App()).AddBadOutsideRider(QString(), QString(), QStringLiteral("0212345678"), QString())
                  .Code(),
              -1);
    const int other = Int("SELECT value FROM bad_outside_riders WHERE company_id = 2000");
    // Removes entries of other companies that carry the same value, so that a deletion which
    // ignored the company would have only the entry of 2000 to hit.
    Sql(QStringLiteral("DELETE FROM bad_outside_riders WHERE company_id <> 2000 AND value = %1").arg(other));
    EXPECT_FALSE(CRiderService(App()).DeleteBadOutsideRider(other).Ok());
    // The entry must survive the refused deletion.
    EXPECT_EQ(Int("SELECT count(*) FROM bad_outside_riders WHERE company_id = 2000"), 1);
}

TEST_F(BadOutsideDb, AFailedLoadKeepsTheMap)
{
    auto dlg = Open();
    // A copy of the hash: later changes to the document's map do not reach it, so it can stand for
    // the state before the failed load.
    const QHash<QString, int> loaded = doc->m_mapBadOutsideRider;
    ASSERT_EQ(loaded.size(), 3);
    // Without this function the next load fails on the server, while the dialog and its connection
    // stay as they are.
    Sql("DROP FUNCTION ca_SelectBadOutsideRider");
    dlg->RefreshList();
    EXPECT_FALSE(sink.boxes.isEmpty()); // the executor reports the failure
    EXPECT_EQ(dlg->Grid()->GetModel()->GetRecordCount(), 0);
    // The grid is emptied by the failed load but the map is not, so the numbers known from the
    // last good load remain available to the document.
    EXPECT_EQ(doc->m_mapBadOutsideRider, loaded);
}

} // namespace
