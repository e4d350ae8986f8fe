/*
 * Drives the order board through its public entry points and compares the grid rows, shown totals,
 * status bar panes, saved profile entries and application flags it leaves behind. One fixture
 * fills the document's maps by hand and works without a database, the other lets the board load
 * its orders from the test database. In both, a test changes the data first and then tells the
 * board, by a full reload or by a notice for one order, since the board does not watch the maps.
 * Application, frame, document and view hold pointers to one another, so they are set up and
 * released in a fixed order. Settings go to a profile file in a temporary directory, so no test
 * sees the values of another.
 */
#include "controls/CCellSources.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/IOrderWindows.h"
#include "mainframe/CPaneSms.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CMessageBar.h"
#include "platform/CRibbonHost.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "platform/ColorRef.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "platform/CStatusBarEx.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Loads the riders asked for into the document's rider map, as the
// document's loader does, and records them.
class RiderLoadRecorder : public CCellSources {
public:
    CPloverDoc* GetDocument() const override { return doc; }
    void LoadRider(int riderId) const override
    {
        // Recorded before the rider is stored, so a second request for the same id would show up
        // as a second entry even though the map would look the same.
        loaded.push_back(riderId);
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = riderId;
        r->m_nCompanyID = 1000;
        doc->m_mapRider[riderId] = std::move(r);
    }
    // Not owned. The fixture sets it once the document exists, and LoadRider dereferences it
    // without a check.
    CPloverDoc* doc = nullptr;
    // Mutable because the interface declares LoadRider const, while the recorder has to remember
    // the calls.
    mutable std::vector<int> loaded;
};

// A board with a document but no database. Company 1000 is both the operator's company and the
// single entry in the own-company map, so orders of company 2000 count as outside unless they are
// shared in.
class ViewHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The profile is redirected before the frame and the view are built, so whatever they read
        // or save goes to the temporary file.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_nCompanyCode = 1000;
        frame = std::make_unique<CMainFrame>(app);
        view = new CViewHome(frame.get());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        // Registers company 1000 in the own group with itself as parent. The tests that move an
        // order to company 2000 rely on that id having no entry here.
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 1000;
        own->m_nParentCode = 1000;
        doc->m_mapOurCompany[1000] = std::move(own);
        sources.doc = doc.get();
        // The current source is a global pointer to a member of this fixture, which is why
        // TearDown clears it first.
        CCellSources::SetCurrent(&sources);
    }
    // The global and application pointers are cleared before the objects they point to go away.
    // The frame goes before the document, because the view it owns keeps records with raw pointers
    // to orders the document owns.
    void TearDown() override
    {
        CCellSources::SetCurrent(nullptr);
        app.m_pDoc = nullptr;
        frame.reset();
        doc.reset();
        CProfile::SetFileOverride(QString());
    }

    // Puts an order into the document's map, replacing one with the same id, and returns a pointer
    // that stays valid while the map keeps the entry. The board shows nothing of it until a reload
    // or ApplyOrderChange.
    CObjOrder* Put(int id, int company = 1000, int state = 2, int rider = 0)
    {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = company;
        o->m_nState = short(state);
        o->m_nRiderID = rider;
        // A round fare for every order makes the expected sums easy to read: three shown rows give
        // 3000.
        o->m_nTotalFare = 1000;
        CObjOrder* p = o.get();
        doc->m_mapOrder[id] = std::move(o);
        return p;
    }
    CReportModel* Model() const { return view->GetReportCtrl()->GetModel(); }
    // The board's first update without the document's caches (no database here).
    void InitialUpdate()
    {
        // The document is detached for the duration of the call and attached again right after it,
        // because the tests need it for the orders they put in.
        app.m_pDoc = nullptr;
        view->OnInitialUpdate();
        app.m_pDoc = doc.get();
    }
    // Order ids of the shown rows, top to bottom.
    std::vector<int> ShownIds() const
    {
        std::vector<int> ids;
        // Walks the records the grid shows, in their sorted order, so hidden rows are left out.
        // The cast relies on this grid holding nothing but CRecordHome records.
        for (CReportRecord* r : Model()->GetShownRecords())
            ids.push_back(static_cast<CRecordHome*>(r)->m_nOrderID);
        return ids;
    }

    QTemporaryDir dir;
    CPloverApp app;
    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr; // owned by the frame
    std::unique_ptr<CPloverDoc> doc;
    RiderLoadRecorder sources;
};

// With an empty profile the board must fall back to its built-in layout. Fourteen of the 46
// columns start hidden: 2, 3 and the twelve from 30 to 41.
TEST_F(ViewHomeTest, FirstRunColumnsWidthsAndSort)
{
    InitialUpdate();
    CReportModel* m = Model();
    ASSERT_EQ(m->GetColumnCount(), 46);
    const int widths[6] = {18, 18, 35, 45, 45, 60};
    for (int i = 0; i < 46; ++i) {
        CReportColumn* c = m->GetColumn(i);
        EXPECT_EQ(c->GetItemIndex(), i);
        const bool hidden = i == 2 || i == 3 || (i >= 30 && i <= 41);
        EXPECT_EQ(c->IsVisible(), !hidden) << i;
        // Only the first column is fixed in place.
        EXPECT_EQ(c->IsAllowDrag(), i != 0) << i;
        EXPECT_TRUE(c->IsSortable()) << i;
        if (i < 6) {
            EXPECT_EQ(c->GetWidth(), widths[i]) << i;
        }
    }
    EXPECT_EQ(m->GetColumn(22)->GetCaption(), "기사");
    EXPECT_EQ(m->GetColumn(45)->GetWidth(), 55);
    ASSERT_EQ(m->GetSortColumnCount(), 1);
    // The default sort uses column 3, which is itself hidden, in descending order. A change that
    // skips hidden columns when sorting would lose the board's initial order.
    EXPECT_EQ(m->GetSortColumn(0)->GetItemIndex(), 3);
    EXPECT_FALSE(m->IsSortAscending(0));
    // Intervals are in milliseconds: 9 seconds for the blink timer and 100 seconds for the other.
    EXPECT_EQ(view->Timer(CViewHome::kTimerBlink)->interval(), 9000);
    EXPECT_EQ(view->Timer(CViewHome::kTimerCallMoney)->interval(), 100000);
}

// Two views on the same profile file stand for two program runs. The first changes the layout and
// saves it when it is destroyed, the second must come up with it and then reset it.
TEST_F(ViewHomeTest, LayoutRoundTripResetAndColours)
{
    InitialUpdate();
    CReportModel* m = Model();
    // The operator changes the layout and a colour; closing saves them.
    m->GetColumn(8)->SetVisible(false);
    // One column that is visible by default was hidden and one hidden by default is shown, so
    // restoring the default layout could not pass for restoring the saved one.
    m->GetColumn(30)->SetVisible(true);
    m->GetColumn(10)->SetWidth(123);
    m->SetSortColumn(m->GetColumn(19), true);
    EXPECT_TRUE(view->OnColorGalleryExecuted(CViewHome::ID_STATE_COLOR_FIRST + 7, QColor(1, 2, 3)));
    // Written behind the view's back after it has loaded its colours. If closing saved entry 9,
    // the value held in memory would overwrite this one, so its survival proves that the entry is
    // skipped.
    CProfile::WriteProfileInt(QStringLiteral("ViewHome"), QStringLiteral("RecordColor[9]"), 0x123456);
    // Called directly, because this is the step that stores the layout and the colours. The second
    // run below depends on it.
    view->OnDestroy();
    EXPECT_FALSE(CProfile::GetProfileBinary(QStringLiteral("ViewHome"), QStringLiteral("State")).isEmpty());
    // Entries 9 and 10 are never written back.
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("ViewHome"), QStringLiteral("RecordColor[9]"), 0), 0x123456);
    EXPECT_FALSE(CProfile::HasEntry(QStringLiteral("ViewHome"), QStringLiteral("RecordColor[10]")));
    // A state-8 colour in the profile is not used.
    CProfile::WriteProfileInt(QStringLiteral("ViewHome"), QStringLiteral("RecordColor[8]"), 0x0000FF);

    // The next run.
    CPloverApp app2; // without a document: no database load
    // Has its own application object, so the colours checked below can come only from the profile
    // and not from the memory of the first run.
    CMainFrame frame2(app2);
    auto* view2 = new CViewHome(&frame2);
    view2->OnInitialUpdate();
    CReportModel* m2 = view2->GetReportCtrl()->GetModel();
    EXPECT_FALSE(m2->GetColumn(8)->IsVisible());
    EXPECT_TRUE(m2->GetColumn(30)->IsVisible());
    EXPECT_EQ(m2->GetColumn(10)->GetWidth(), 123);
    EXPECT_EQ(m2->GetSortColumn(0)->GetItemIndex(), 19);
    EXPECT_EQ(app2.m_clrRecord[7], QColor(1, 2, 3));
    // Entry 8 is white although the profile holds another colour for it, while entry 9 does take
    // the stored value. The two must not be handled by the same rule on loading.
    EXPECT_EQ(app2.m_clrRecord[8], ColorFromColorref(0xFFFFFF));
    // A COLORREF keeps red in its lowest byte, so 0x123456 means red 0x56, green 0x34 and blue
    // 0x12. Reading it as RGB would swap red and blue.
    EXPECT_EQ(app2.m_clrRecord[9], ColorFromColorref(0x123456));

    // Reset: the layout of a first run, stored at once.
    view2->OnCommand(CViewHome::ID_RESET_COLUMNS);
    EXPECT_TRUE(m2->GetColumn(8)->IsVisible());
    EXPECT_FALSE(m2->GetColumn(30)->IsVisible());
    EXPECT_EQ(m2->GetColumn(5)->GetWidth(), 60);
    EXPECT_EQ(m2->GetSortColumn(0)->GetItemIndex(), 3);
    // Compared without destroying the second view, which shows that the reset itself writes the
    // entry.
    EXPECT_EQ(CProfile::GetProfileBinary(QStringLiteral("ViewHome"), QStringLiteral("State")),
              view2->DefaultLayout());
}

// A layout that cannot be read leaves the board with its 46 columns, and the colours are still
// loaded. A failure in the first part must not cut off the rest of the initial update.
TEST_F(ViewHomeTest, DamagedStateIsSwallowed)
{
    CProfile::WriteProfileBinary(QStringLiteral("ViewHome"), QStringLiteral("State"), QByteArray("garbage"));
    CProfile::WriteProfileInt(QStringLiteral("ViewHome"), QStringLiteral("RecordColor[2]"), 0x010203);
    InitialUpdate();
    EXPECT_EQ(Model()->GetColumnCount(), 46);
    EXPECT_EQ(app.m_clrRecord[2], ColorFromColorref(0x010203));
}

TEST_F(ViewHomeTest, ScreenSettingCommands)
{
    // The two sound flags start with opposite values, so the loop covers switching on as well as
    // switching off.
    app.m_nSound = 0;
    app.m_nSound1 = 1;
    struct Case {
        int id;
        const char* entry;
        // Points at the application's own field, so the value is read afresh after each command.
        int* flag;
    };
    const Case cases[] = {{CViewHome::ID_DISPATCH_SOUND, "SOUND", &app.m_nSound},
                          {CViewHome::ID_WEB_SOUND, "SOUND1", &app.m_nSound1},
                          {CViewHome::ID_AUTO_WIDTH, "AUTOWIDTH", &app.m_nAutoWidth}};
    for (const Case& c : cases) {
        const int before = *c.flag;
        EXPECT_EQ(view->IsCommandChecked(c.id), before != 0) << c.entry;
        view->OnCommand(c.id);
        EXPECT_EQ(*c.flag, before ? 0 : 1) << c.entry;
        // The default of -1 tells a missing entry from a stored 0. With a default of 0, a command
        // that forgot to save the switched-off flag would pass.
        EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("SETTING"), QString::fromLatin1(c.entry), -1), *c.flag);
        EXPECT_EQ(view->IsCommandChecked(c.id), *c.flag != 0) << c.entry;
    }
    // Row height: "0" changes nothing but is handled.
    app.m_nColHeight = 20;
    EXPECT_TRUE(view->OnRowHeightExecuted(QStringLiteral("0")));
    EXPECT_EQ(app.m_nColHeight, 20);
    // A refused height must not reach the profile either, or it would come back at the next start.
    EXPECT_FALSE(CProfile::HasEntry(QStringLiteral("SETTING"), QStringLiteral("COLHEIGHT")));
    EXPECT_TRUE(view->OnRowHeightExecuted(QStringLiteral("40")));
    EXPECT_EQ(app.m_nColHeight, 40);
    EXPECT_EQ(view->RowHeight(), 40);
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("SETTING"), QStringLiteral("COLHEIGHT"), 0), 40);
    EXPECT_TRUE(view->OnGroupExecuted());
    // A gallery tag outside the pickers changes no colour.
    const auto colours = app.m_clrRecord;
    // The call reports the unknown tag as handled, so the return value says nothing about whether
    // a colour was changed. The comparison with the copy does.
    EXPECT_TRUE(view->OnColorGalleryExecuted(999, QColor(1, 1, 1)));
    EXPECT_EQ(app.m_clrRecord, colours);
    // Windows not built yet stay disabled (the hand-over's company choice
    // among them); the Excel command and the hand-over cancel are there.
    for (int id : {1290, 32821, 32895})
        EXPECT_FALSE(view->IsCommandEnabled(id)) << id;
    for (int id : {113, 1130, 137, 477, 542, 579, 663, 640, 642, 117, 124, 174, 32896})
        EXPECT_TRUE(view->IsCommandEnabled(id)) << id;
}

TEST_F(ViewHomeTest, HeaderMenuSortByItemsDoNothing)
{
    for (int id : {1, 2, 3})
        Put(id);
    view->ReloadAllRows();
    CReportModel* m = Model();
    m->SetSortColumn(m->GetColumn(3), false);
    m->Populate();
    // The serialised layout serves as a fingerprint: a sort or column change that it records would
    // make the bytes differ.
    const QByteArray before = m->SaveState();
    CReportHeaderMenu menu(view->GetReportCtrl(), m->GetColumn(8));
    menu.Execute(CReportHeaderMenu::ID_SORT_BY_BASE + 19);
    menu.Execute(CReportHeaderMenu::ID_COLUMN_CHOOSER);
    EXPECT_EQ(m->SaveState(), before);
    // The grid is still sorted by column 3 in descending order, although the menu item named
    // column 19.
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 2, 1}));
}

// A change touches only its row: it is added in sorted place, refreshed or
// removed, and the grid is never rebuilt; selection and scrolling stay.
TEST_F(ViewHomeTest, ChangesTouchOnlyTheirRow)
{
    // Ids 2 to 600 in steps of two give 300 rows, enough to scroll, and leave a gap for an odd id
    // between any two neighbours.
    for (int id = 1; id <= 300; ++id)
        Put(id * 2); // even ids
    view->ReloadAllRows();
    CReportModel* m = Model();
    m->SetSortColumn(m->GetColumn(3), false);
    view->GetReportCtrl()->Populate();
    // The view needs a real size and has to be shown, and its events processed, before the scroll
    // bar gets a range. Otherwise setValue() below would be held at 0.
    view->resize(800, 400);
    view->show();
    QCoreApplication::processEvents();
    QTreeView* tree = view->GetReportCtrl()->GetView();
    CRecordHome* selected = view->FindRecord(300);
    view->GetReportCtrl()->SetFocusedRecord(selected);
    QCoreApplication::processEvents();
    tree->verticalScrollBar()->setValue(40);
    QCoreApplication::processEvents();
    // Read back instead of assumed to be 40, since the scroll bar limits the value to its range.
    const int scroll = tree->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    const int rebuilds = view->m_nRebuildCount;
    int resets = 0;
    // A model reset would drop the selection and the scroll position in the tree. Counting the
    // signal catches one even if the board restored both afterwards.
    QObject::connect(m, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // Run after each change. The selection is compared by record pointer, so replacing the
    // selected record with an equal one would fail. Reading the ids backwards and finding them
    // ascending means that they are shown in descending order.
    auto check = [&](const char* step, int rows) {
        SCOPED_TRACE(step);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->m_nRebuildCount, rebuilds);
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(m->GetShownRecordCount(), rows);
        EXPECT_EQ(view->m_nShownCount, rows);
        const std::vector<CReportRecord*> sel = view->GetReportCtrl()->GetSelectedRecords();
        ASSERT_EQ(sel.size(), 1u);
        EXPECT_EQ(sel[0], selected);
        EXPECT_EQ(tree->verticalScrollBar()->value(), scroll);
        std::vector<int> ids = ShownIds();
        EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend()));
    };

    Put(301); // odd: goes between 302 and 300
    view->ApplyOrderChange(true, 301);
    check("added", 301);
    // In descending order 301 belongs directly above 300, so its row index is one lower.
    EXPECT_EQ(m->FindRow(view->FindRecord(301))->GetIndex() + 1, m->FindRow(view->FindRecord(300))->GetIndex());

    doc->m_mapOrder[500]->m_nTotalFare = 5000;
    view->ApplyOrderChange(false, 500);
    check("refreshed", 301);
    EXPECT_EQ(view->FindRecord(500)->m_nRefreshCount, 1);
    // 300 original orders at 1000 each, plus 1000 for the added 301, plus the 4000 by which order
    // 500 rose from 1000 to 5000, gives 305000.
    EXPECT_EQ(view->m_nShownSum, 300 * 1000 + 1000 + 4000);

    doc->m_mapOrder[300]->m_nState = 3;
    view->ApplyOrderChange(false, 300);
    check("selected order refreshed", 301);

    // The order is still in the map when the notice comes. The board has to see that its company
    // is no longer an own one, remove the row and have the document drop the order too.
    doc->m_mapOrder[302]->m_nCompanyID = 2000; // leaves the own group
    view->ApplyOrderChange(false, 302);
    check("removed", 300);
    EXPECT_EQ(view->FindRow(302), -1);
    EXPECT_EQ(doc->FindOrder(302), nullptr);

    // This path is given an id only, without a look at the changed order, and must keep the count
    // and the status bar in step just the same.
    view->OnOrderRemoved(4);
    check("removal notice", 299);
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount), "검색건수:299");
}

// The board's own text filter holds for rows that change.
TEST_F(ViewHomeTest, ChangedRowFollowsTheGridFilter)
{
    Put(1)->m_strCustomerName = QStringLiteral("홍길동");
    Put(2)->m_strCustomerName = QStringLiteral("김철수");
    view->ReloadAllRows();
    Model()->SetSortColumn(Model()->GetColumn(3), false);
    view->GetReportCtrl()->SetFilterText(QStringLiteral("홍"));
    view->GetReportCtrl()->Populate();
    EXPECT_EQ(ShownIds(), std::vector<int>{1});
    doc->m_mapOrder[2]->m_strCustomerName = QStringLiteral("홍길순");
    // Order 2 starts to match the text after its name changed, so its hidden row has to appear in
    // the right place. The next change is the reverse, with order 1 dropping out.
    view->ApplyOrderChange(false, 2);
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 1}));
    doc->m_mapOrder[1]->m_strCustomerName = QStringLiteral("이몽룡");
    view->ApplyOrderChange(false, 1);
    EXPECT_EQ(ShownIds(), std::vector<int>{2});
    EXPECT_EQ(view->m_nShownCount, 1);
    EXPECT_EQ(view->Rows().size(), 2); // hidden by the filter, still a row
}

// The shown count and sum are kept row by row; after any mix of changes
// they match what the grid shows.
TEST_F(ViewHomeTest, ShownTotalsFollowEveryKindOfChange)
{
    // Orders 4, 8 and 12 are in state 3, and 3, 6, 9 and 12 have a name outside the text filter,
    // so rows can be hidden by one rule, by the other or by both. Fares differ per id, so a
    // mistake with the wrong row shows in the sum.
    for (int id = 1; id <= 12; ++id) {
        CObjOrder* o = Put(id, 1000, id % 4 == 0 ? 3 : 2);
        o->m_strCustomerName = id % 3 ? QStringLiteral("홍%1").arg(id) : QStringLiteral("김%1").arg(id);
        o->m_nTotalFare = id * 100;
    }
    view->ReloadAllRows();
    Model()->SetSortColumn(Model()->GetColumn(3), false);
    view->GetReportCtrl()->SetFilterText(QStringLiteral("홍"));
    // Establishes the starting totals once the text filter is set: the eight matching orders 1, 2,
    // 4, 5, 7, 8, 10 and 11 add up to 4800. From here on the steps adjust them.
    view->ShowFilteredTotals();

    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // The steps build on one another and must stay in this order. After the first, the sum is 4800
    // - 100 + 7000 = 11700 with eight rows. At the end orders 1, 4, 5, 6, 10, 11 and 20 are shown,
    // with a sum of 10873.
    const std::vector<Step> steps = {
        {"fare of a shown row", [&] { doc->m_mapOrder[1]->m_nTotalFare = 7000; view->ApplyOrderChange(false, 1); }},
        {"fare of a row hidden by the text", [&] { doc->m_mapOrder[3]->m_nTotalFare = 9000; view->ApplyOrderChange(false, 3); }},
        {"row comes into the text filter", [&] { doc->m_mapOrder[6]->m_strCustomerName = QStringLiteral("홍육"); view->ApplyOrderChange(false, 6); }},
        {"row leaves the text filter", [&] { doc->m_mapOrder[2]->m_strCustomerName = QStringLiteral("박이"); view->ApplyOrderChange(false, 2); }},
        {"state filter off for state 3", [&] { view->OnCommand(CViewHome::ID_STATE_FILTER_FIRST + 3); }},
        {"fare of a row hidden by state", [&] { doc->m_mapOrder[4]->m_nTotalFare = 123; view->ApplyOrderChange(false, 4); }},
        {"row moves into a hidden state", [&] { doc->m_mapOrder[5]->m_nState = 3; view->ApplyOrderChange(false, 5); }},
        {"new shown row", [&] { Put(20)->m_strCustomerName = QStringLiteral("홍이십"); view->ApplyOrderChange(true, 20); }},
        {"new hidden row", [&] { Put(21)->m_strCustomerName = QStringLiteral("김이십일"); view->ApplyOrderChange(true, 21); }},
        {"removal notice", [&] { view->OnOrderRemoved(7); }},
        {"row leaves the own group", [&] { doc->m_mapOrder[8]->m_nCompanyID = 2000; view->ApplyOrderChange(false, 8); }},
        {"state filter back on", [&] { view->OnCommand(CViewHome::ID_STATE_FILTER_FIRST + 3); }},
        {"fare of a row shown again", [&] { doc->m_mapOrder[5]->m_nTotalFare = 50; view->ApplyOrderChange(false, 5); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        int count = 0;
        int sum = 0;
        // Counts the grid independently and takes each fare from the live order, so a stale
        // running total or a change counted twice shows up after the very step that caused it.
        for (CReportRecord* r : Model()->GetShownRecords()) {
            ++count;
            sum += static_cast<CRecordHome*>(r)->m_pOrder->m_nTotalFare;
        }
        EXPECT_EQ(view->m_nShownCount, count);
        EXPECT_EQ(view->m_nShownSum, sum);
        EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount), QStringLiteral("검색건수:%1").arg(count));
    }
}

TEST_F(ViewHomeTest, UnknownRiderIsLoadedOnce)
{
    auto known = std::make_unique<CObjRider>();
    known->m_nRiderID = 7;
    known->m_nCompanyID = 1000;
    doc->m_mapRider[7] = std::move(known);
    Put(1, 1000, 3, 7);
    Put(2, 1000, 3, 9);
    view->ApplyOrderChange(true, 1);
    view->ApplyOrderChange(true, 2);
    // Rider 7 was in the map already and causes no request. Rider 9 is requested once, and the
    // recorder stores it as the real loader would, so later lookups can find it.
    EXPECT_EQ(sources.loaded, std::vector<int>{9});
}

// With the database: the first fill and a full reload.
// Records the order windows the board asks for.
class OrderWindowRecorder : public IOrderWindows {
public:
    bool OpenNewOrder() override { return true; }
    bool OpenOrder(int orderID) override
    {
        opened.push_back(orderID);
        return true;
    }
    std::vector<int> opened;
};

TEST_F(ViewHomeTest, StateTogglesSelectAllAndPaneLooks)
{
    // Each id is 10 plus the state, so the lists below show directly which states are visible: 19
    // is the order in state 9.
    for (int s : {0, 2, 3, 9})
        Put(10 + s, 1000, s);
    view->ReloadAllRows();
    Model()->SetSortColumn(Model()->GetColumn(3), false);
    CStatusBarEx* bar = frame->StatusBar();
    // Remembered beforehand, because the point of the first part is that the look does not change,
    // whatever it was.
    const bool look2 = bar->IsPaneButtonLook(2 + CMainFrame::PaneFirstState);

    // Without the count right the toggles filter but no pane changes its look.
    app.m_bRightShowCount = false;
    view->OnCommand(CViewHome::ID_STATE_FILTER_FIRST + 2);
    EXPECT_EQ(ShownIds(), (std::vector<int>{19, 13, 10}));
    // The filter flag does switch without the right. What is held back is only the look of the
    // pane.
    EXPECT_FALSE(view->IsCommandChecked(CViewHome::ID_STATE_FILTER_FIRST + 2));
    EXPECT_EQ(bar->IsPaneButtonLook(2 + CMainFrame::PaneFirstState), look2);
    EXPECT_EQ(view->m_nShownCount, 3);
    EXPECT_EQ(view->m_nShownSum, 3000);

    app.m_bRightShowCount = true;
    view->OnCommand(CViewHome::ID_STATE_FILTER_FIRST + 2);
    EXPECT_EQ(ShownIds().size(), 4u);
    // The same command switches state 2 on again and this time updates its pane.
    EXPECT_TRUE(bar->IsPaneButtonLook(2 + CMainFrame::PaneFirstState));
    EXPECT_TRUE(view->IsCommandChecked(CViewHome::ID_SELECT_ALL_STATES));

    // All set: select-all clears every flag; state 9 stays shown.
    view->OnCommand(CViewHome::ID_SELECT_ALL_STATES);
    // State 9 has no toggle of its own in this range, so clearing the flags 0 to 8 cannot hide
    // order 19.
    EXPECT_EQ(ShownIds(), std::vector<int>{19});
    for (int s = 0; s <= 8; ++s)
        EXPECT_FALSE(bar->IsPaneButtonLook(s + CMainFrame::PaneFirstState)) << s;
    EXPECT_FALSE(view->IsCommandChecked(CViewHome::ID_SELECT_ALL_STATES));
    // Not all set: select-all sets them all.
    view->OnCommand(CViewHome::ID_STATE_FILTER_FIRST + 3);
    // With state 3 alone switched on, the selection is partial. Select-all then has to complete it
    // and not clear it, which the next lines check.
    EXPECT_EQ(ShownIds(), (std::vector<int>{19, 13}));
    view->OnCommand(CViewHome::ID_SELECT_ALL_STATES);
    EXPECT_EQ(ShownIds().size(), 4u);
    EXPECT_TRUE(bar->IsPaneButtonLook(3 + CMainFrame::PaneFirstState));
}

TEST_F(ViewHomeTest, QuickSearchEditsRiderFormsAndSharedIn)
{
    Put(1)->m_strStartPlace = QStringLiteral("역삼동");
    Put(2)->m_nRiderNo = 5;
    // Belongs to company 2000 but was passed to company 1000, so it appears on the board even
    // though its own company is outside the group.
    CObjOrder* passedIn = Put(3, 2000);
    passedIn->m_nShareKind = 4;
    passedIn->m_nPassCompanyID = 1000;
    view->ReloadAllRows();
    Model()->SetSortColumn(Model()->GetColumn(3), false);
    auto edit = [this](int id) { return frame->RibbonBar()->ControlAs<QLineEdit>(id); };
    ASSERT_TRUE(edit(CMainFrame::EditStart) && edit(CMainFrame::EditRiderNo));

    // The cue text filters nothing.
    edit(CMainFrame::EditStart)->setText(QStringLiteral("출발지"));
    // The edit still holds its hint text here, which has to count as no input. Taken literally it
    // would match none of the three orders.
    view->OnQuickSearchChanged(CMainFrame::EditStart);
    EXPECT_EQ(ShownIds().size(), 3u);
    edit(CMainFrame::EditStart)->setText(QStringLiteral("역삼"));
    view->OnQuickSearchChanged(CMainFrame::EditStart);
    EXPECT_EQ(ShownIds(), std::vector<int>{1});
    EXPECT_EQ(view->m_strStartFilter, QStringLiteral("역삼"));
    // Emptied before the next part, so the rider number is the only search text that narrows the
    // rows.
    edit(CMainFrame::EditStart)->clear();

    // "0": orders without a rider number.
    edit(CMainFrame::EditRiderNo)->setText(QStringLiteral("0"));
    view->OnQuickSearchChanged(CMainFrame::EditRiderNo);
    // Orders 3 and 1 have no rider number set, while order 2 has 5. Entering 0 is thus a real
    // search and not the same as an empty edit.
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 1}));
    // "abc" filters nothing after a state toggle, rider number 0 after a vehicle toggle.
    edit(CMainFrame::EditRiderNo)->setText(QStringLiteral("abc"));
    // None of the orders is in state 5, so the toggle itself hides nothing and the row count shows
    // only how the rider text was read.
    view->OnCommand(CViewHome::ID_STATE_FILTER_FIRST + 5);
    EXPECT_EQ(ShownIds().size(), 3u);
    view->OnCommand(CViewHome::ID_VEHICLE_FIRST);
    // The same text gives a different result depending on which command ran the filter again.
    // Merging the two paths would change what the operator sees.
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 1}));
    EXPECT_FALSE(app.m_bCarFilter[0]);
    edit(CMainFrame::EditRiderNo)->clear();
    // A vehicle toggle changes no row by itself.
    view->OnCommand(CViewHome::ID_VEHICLE_FIRST);
    EXPECT_EQ(ShownIds().size(), 3u);

    // 146 off: the order passed in from another company goes.
    view->OnCommand(CViewHome::ID_SHARED_IN);
    EXPECT_FALSE(view->IsCommandChecked(CViewHome::ID_SHARED_IN));
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 1}));

    // A synchronised change keeps the filter: the passed-in order stays hidden.
    passedIn->m_strCustomerName = QStringLiteral("변경");
    // The order is hidden but still known to the board. Refreshing it must test the filter again
    // and not simply show the row.
    view->ApplyOrderChange(false, 3);
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 1}));
    // The same rule for a row that arrives while the filter is on, this time with share kind 3
    // instead of 4.
    Put(4, 2000)->m_nShareKind = 3;
    doc->m_mapOrder[4]->m_nPassCompanyID = 1000;
    view->ApplyOrderChange(true, 4);
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 1}));
}

// The operator types into the quick-search edits, in the quick access bar and
// on the board's tab alike: each change filters the board at once.
TEST_F(ViewHomeTest, TypingInTheQuickSearchEditsFilters)
{
    // The text "역삼" is in the start of one order and in the destination of the other, so an edit
    // wired to the wrong field would show the wrong order.
    CObjOrder* a = Put(1);
    a->m_strStartPlace = QStringLiteral("역삼동");
    a->m_strDestPlace = QStringLiteral("서초동");
    a->m_strCustomerName = QStringLiteral("홍길동");
    CObjOrder* b = Put(2);
    b->m_strStartPlace = QStringLiteral("합정동");
    b->m_strDestPlace = QStringLiteral("역삼동");
    b->m_nRiderNo = 57;
    b->m_strCustomerName = QStringLiteral("김철수");
    view->ReloadAllRows();
    CRibbonHost* ribbon = frame->RibbonBar();

    struct Case {
        int id;
        const char* typed;
        bool hangul;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {CMainFrame::EditStart, "역삼", true, {1}},  {CMainFrame::EditDest, "역삼", true, {2}},
        {CMainFrame::EditRiderNo, "57", false, {2}}, {CMainFrame::EditContent, "홍길", true, {1}},
    };
    for (const Case& c : cases) {
        // the board tab's edit and the quick access bar's
        const QList<QWidget*> edits = ribbon->Controls(c.id) << ribbon->QuickAccessControl(c.id);
        ASSERT_EQ(edits.size(), 2) << c.id;
        // Sends the focus event straight to the widget, so the test does not depend on the window
        // being active on the desktop.
        auto focus = [](QWidget* w) {
            QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
            QApplication::sendEvent(w, &in);
        };
        // Every edit gets the focus once before typing starts, so the last one visited is not the
        // first one typed into. The board must follow the edit in use, not the one it saw last.
        for (QWidget* w : edits) // the operator has been in each of them
            focus(w);
        for (QWidget* w : edits) {
            auto* edit = qobject_cast<QLineEdit*>(w);
            ASSERT_TRUE(edit) << c.id;
            focus(edit);
            // Hangul reaches a Qt edit as a commit from the input method and not as key presses,
            // so both ways of entering text are covered: the commit here and the key events below.
            if (c.hangul) {
                QInputMethodEvent commit;
                commit.setCommitString(QString::fromUtf8(c.typed));
                QApplication::sendEvent(edit, &commit);
            } else {
                QTest::keyClicks(edit, QString::fromUtf8(c.typed));
            }
            std::vector<int> shown = ShownIds();
            // No sort column is set in this test, so the ids are sorted before comparing and only
            // the set of shown orders counts.
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, c.shown) << c.id << " " << c.typed;
            // the other edit of the id shows the same text
            for (QWidget* other : edits)
                EXPECT_EQ(qobject_cast<QLineEdit*>(other)->text(), QString::fromUtf8(c.typed)) << c.id;
            // erased with the keyboard: every order again
            edit->selectAll();
            // Everything is selected, so one key press empties the edit. The empty text has to
            // reach the filter at once and bring both orders back, also as a clean start for the
            // next edit.
            QTest::keyClick(edit, Qt::Key_Backspace);
            EXPECT_EQ(ShownIds().size(), 2u) << c.id;
        }
    }
    EXPECT_EQ(view->m_nShownCount, 2);
}

TEST_F(ViewHomeTest, ContentFilterMirrorsTheEditsAndCountsVisibleRows)
{
    Put(1)->m_strCustomerName = QStringLiteral("홍길동");
    Put(2)->m_strCustomerName = QStringLiteral("김철수");
    doc->m_mapOrder[2]->m_nTotalFare = 2500;
    view->ReloadAllRows();
    QLineEdit* own = frame->RibbonBar()->ControlAs<QLineEdit>(CMainFrame::EditContent);
    ASSERT_TRUE(own);
    // Stands for a content edit outside the ribbon. It is a local object, and the view keeps a
    // pointer to it from the focus call on.
    QLineEdit other;
    view->OnContentEditFocus(&other);
    EXPECT_EQ(view->m_pOtherContentEdit, &other);
    other.setText(QStringLiteral("김"));
    // Whichever edit changed is passed in as the source, its text drives the filter and is copied
    // to the other edit. Both directions are checked.
    view->OnContentFilterChanged(&other);
    EXPECT_EQ(own->text(), QStringLiteral("김"));
    EXPECT_EQ(ShownIds(), std::vector<int>{2});
    EXPECT_EQ(view->m_nShownCount, 1);
    EXPECT_EQ(view->m_nShownSum, 2500);
    own->setText(QStringLiteral("길"));
    view->OnContentFilterChanged(own);
    EXPECT_EQ(other.text(), QStringLiteral("길"));
    EXPECT_EQ(view->m_strContentFilter, QStringLiteral("길"));
    EXPECT_EQ(ShownIds(), std::vector<int>{1});
    // Only order 1 matches now, so the sum falls from 2500 to 1000. Totals follow the visible
    // rows, not the loaded ones.
    EXPECT_EQ(view->m_nShownSum, 1000);
}

TEST_F(ViewHomeTest, RowClickSelectionAndMessageBar)
{
    CObjOrder* own = Put(1, 1000, 2);
    // The name contains the characters the bar replaces: & becomes an underscore, and angle
    // brackets become square ones. The arrow between the two places is added by the board and
    // keeps its bracket.
    own->m_strCustomerName = QStringLiteral("A&B <주>");
    own->m_strStartPlace = QStringLiteral("역삼");
    own->m_strDestPlace = QStringLiteral("서초>");
    CObjOrder* foreign = Put(2, 2000, 4, 77);
    foreign->m_bOtherCompany = true;
    auto rider = std::make_unique<CObjRider>();
    // Rider 77 belongs to company 1000 while the order belongs to company 2000, so the rider's
    // company alone does not make the order selectable.
    rider->m_nRiderID = 77;
    rider->m_nCompanyID = 1000;
    doc->m_mapRider[77] = std::move(rider);
    view->ReloadAllRows();
    CMessageBar* bar = frame->MessageBar();
    ASSERT_TRUE(bar);

    view->OnRowClick(view->FindRecord(1), CRecordHome::kCustomer);
    EXPECT_EQ(view->m_pSelOrder, own);
    EXPECT_EQ(view->m_nSelState, 2);
    EXPECT_EQ(bar->Caption(), QStringLiteral("A_B [주]"));
    EXPECT_EQ(bar->Text(), QStringLiteral("역삼 => 서초]"));
    EXPECT_TRUE(bar->FindButton(1146));
    EXPECT_FALSE(bar->FindButton(1147));
    // The dispatch opens the dispatch window, the reservation its dialog.
    EXPECT_TRUE(bar->FindButton(1146)->isEnabled());
    ASSERT_TRUE(bar->FindButton(1144));
    EXPECT_TRUE(bar->FindButton(1144)->isEnabled());

    // A foreign order of another centre with mode 0: no selection, the bar stays.
    const int buttons = bar->GetButtonCount();
    view->OnRowClick(view->FindRecord(2), CRecordHome::kCustomer);
    EXPECT_EQ(view->m_pSelOrder, nullptr);
    EXPECT_EQ(bar->GetButtonCount(), buttons);
    EXPECT_EQ(bar->Caption(), QStringLiteral("A_B [주]"));
    // Mode 1: only the progress buttons of its state.
    app.m_nForeignOrderMode = 1;
    view->OnRowClick(view->FindRecord(2), CRecordHome::kCustomer);
    EXPECT_EQ(view->m_pSelOrder, foreign);
    // Order 2 is in state 4, so 1148 and 1149 are offered and 1147 is not.
    EXPECT_EQ(bar->GetButtonCount(), 2);
    EXPECT_TRUE(bar->FindButton(1148) && bar->FindButton(1149));

    // The check column flips the row's mark.
    CRecordHome* rec = view->FindRecord(1);
    // The second click on the same cell has to take the mark away again, so the column toggles
    // instead of only setting.
    view->OnRowClick(rec, CRecordHome::kCheck);
    EXPECT_TRUE(rec->m_bChecked);
    view->OnRowClick(rec, CRecordHome::kCheck);
    EXPECT_FALSE(rec->m_bChecked);
}

TEST_F(ViewHomeTest, DoubleClickOpensThePooledOrderWindow)
{
    OrderWindowRecorder windows;
    // The frame gets a pointer to a local recorder, so it has to be taken back at the end, before
    // the recorder goes out of scope and the fixture destroys the frame.
    frame->SetOrderWindows(&windows);
    Put(1);
    CObjOrder* foreign = Put(2, 2000, 3);
    foreign->m_bOtherCompany = true;
    foreign->m_nShareKind = 4;
    foreign->m_nPassCompanyID = 1000;
    view->ReloadAllRows();
    // The check column is for marking rows, so a double click there must not open a window even
    // for an own order.
    view->OnRowDoubleClick(view->FindRecord(1), CRecordHome::kCheck);
    EXPECT_TRUE(windows.opened.empty());
    // The order was passed to company 1000 and is shown on the board, yet a double click does not
    // open it. Being visible is not enough.
    view->OnRowDoubleClick(view->FindRecord(2), CRecordHome::kCustomer);
    EXPECT_TRUE(windows.opened.empty());
    view->OnRowDoubleClick(view->FindRecord(1), CRecordHome::kCustomer);
    EXPECT_EQ(windows.opened, std::vector<int>{1});
    frame->SetOrderWindows(nullptr);
}

// The same arrangement on top of the test database. It uses the application object that the base
// class provides, so everything set on it here is set on an object this fixture does not own.
class ViewHomeDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base class ends only the base function. Without this check the
        // set-up would carry on with a connection that may not exist.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // Starts from empty order tables and makes 1001 and 1002 own companies of 1000. The test
        // that counts branch orders needs both links.
        Sql("DELETE FROM tbOrder; DELETE FROM tbSendLog; DELETE FROM tbOrderOwnCompany;"
            "INSERT INTO tbOrderOwnCompany VALUES (1000, 1001), (1000, 1002)");
        CPloverApp& app = App();
        app.m_nCompanyCode = 1000;
        app.m_nUserID = LogInToCompany(1000);
        // Starting from 0 lets the first fill prove that it stored an id of its own.
        app.m_nLastSendLogID = 0;
        app.m_bRightShowCount = true;
        frame = std::make_unique<CMainFrame>(app);
        view = new CViewHome(frame.get());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        AddCompany(1000, 1000);
    }
    void TearDown() override
    {
        // The application object is not part of this fixture, so it must not keep a pointer to the
        // document destroyed below.
        App().m_pDoc = nullptr;
        frame.reset();
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    // Writes to the database only, so the board learns of the order through a fill or a reload.
    // The arguments go to the lowest free placeholder in turn: id to %1, fare to %2, company to %3
    // and state to %4, although the text names them in another order.
    void AddOrder(int id, int total, int company = 1000, int state = 2)
    {
        Sql(QStringLiteral("INSERT INTO tbOrder (order_id, company_id, state, total_fare) VALUES (%1, %3, %4, %2)")
                .arg(id)
                .arg(total)
                .arg(company)
                .arg(state));
    }
    // The parent decides whether the company counts as a branch: it has to equal the operator's
    // head office, 1000.
    void AddCompany(int id, int parent)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nParentCode = parent;
        doc->m_mapOurCompany[id] = std::move(c);
    }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr;
    std::unique_ptr<CPloverDoc> doc;
};

TEST_F(ViewHomeDbTest, FirstFillStoresTheSendLogIdAndFailedReloadKeepsIt)
{
    AddOrder(100001, 12000);
    AddOrder(100002, 8000);
    // Creates a log entry so that there is an id for the first fill to pick up.
    Sql("SELECT corv_send_log(1000, 100001, 0, 16)");
    // The timer's handler is called directly, so the test need not wait for the interval.
    view->OnTimer(CViewHome::kTimerFirstFill);
    EXPECT_EQ(view->Rows().size(), 2);
    EXPECT_EQ(view->m_nShownCount, 2);
    EXPECT_EQ(view->m_nShownSum, 20000);
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchSum), "검색합계:20,000원");
    const int logID = App().m_nLastSendLogID;
    EXPECT_GT(logID, 0);

    // A full reload whose call fails leaves the send-log id as it was.
    Sql("ALTER FUNCTION ca_SGetAllOrder11(integer, integer) RENAME TO ca_sgetallorder11_off");
    // The server function is renamed around this call to make it fail. It gets its name back
    // before anything is checked, so a failed expectation cannot leave it missing for later tests.
    view->ReloadAllOrders(true);
    Sql("ALTER FUNCTION ca_sgetallorder11_off(integer, integer) RENAME TO ca_SGetAllOrder11");
    EXPECT_EQ(App().m_nLastSendLogID, logID);

    AddOrder(100003, 1000);
    view->ReloadAllOrders(true);
    EXPECT_EQ(view->Rows().size(), 3);
    EXPECT_GE(App().m_nLastSendLogID, logID);
    // A reload can replace the order objects, and a row that kept its old pointer would refer to a
    // destroyed one. Each row must therefore point to the object the document holds now.
    for (const CViewHome::Row& r : view->Rows())
        EXPECT_EQ(r.pOrder, doc->FindOrder(r.nOrderID));
}

TEST_F(ViewHomeDbTest, ReloadOrderRowAddsANewOrderThroughTheNotice)
{
    view->OnTimer(CViewHome::kTimerFirstFill);
    EXPECT_TRUE(view->Rows().isEmpty());
    AddOrder(100005, 3000);
    // Taken after the first fill, which may rebuild the grid itself. From here on a single new
    // order must not cause another rebuild.
    const int rebuilds = view->m_nRebuildCount;
    view->ReloadOrderRow(100005, -1, QString());
    EXPECT_GE(view->FindRow(100005), 0);
    EXPECT_EQ(view->m_nShownCount, 1);
    EXPECT_EQ(view->m_nRebuildCount, rebuilds);
    // An order the server no longer returns changes no row.
    view->ReloadOrderRow(999999, -1, QString());
    EXPECT_EQ(view->Rows().size(), 1);
}

TEST_F(ViewHomeDbTest, RefreshAllRowsCountsOwnAndBranchOrdersOnly)
{
    AddCompany(1001, 1000); // a branch: counted
    AddCompany(1002, 4000); // own group, another head office: not counted
    AddOrder(1, 1000, 1000, 2);
    AddOrder(2, 1000, 1001, 2);
    AddOrder(3, 1000, 1002, 2);
    AddOrder(4, 1000, 1000, 3);
    view->OnTimer(CViewHome::kTimerFirstFill);
    // All four orders are on the board, including the one of company 1002. What is shown and what
    // is counted are two different sets.
    ASSERT_EQ(view->Rows().size(), 4);
    // Fills the counters with a wrong value first, so one that is not recomputed stands out. State
    // 0 has no orders and must come back as 0.
    App().m_nStateCount.fill(9);
    const int rebuilds = view->m_nRebuildCount;
    view->RefreshAllRows(false);
    // Orders 1 and 2 count: one of the head office and one of its branch. Order 3 is in the same
    // state, but the parent of its company is 4000.
    EXPECT_EQ(App().m_nStateCount[2], 2);
    EXPECT_EQ(App().m_nStateCount[3], 1);
    EXPECT_EQ(App().m_nStateCount[0], 0);
    EXPECT_EQ(view->m_nRebuildCount, rebuilds);
    // Every row was refreshed in place, including the one left out of the counts.
    for (int id : {1, 2, 3, 4})
        EXPECT_GE(view->FindRecord(id)->m_nRefreshCount, 1) << id;
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneFirstState + 2), "접수:2");
}

} // namespace

TEST_F(ViewHomeDbTest, RiderMobileGoesToTheSmsPaneOnce)
{
    // Each rider stands for one case: a mobile number with hyphens, a landline number, an empty
    // mobile with a number in the second field, and one that is too short. The old rows are
    // deleted first so the test can be repeated on the same database.
    Sql("DELETE FROM riders WHERE rider_id BETWEEN 9001 AND 9004;"
        "INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES"
        " (9000, 10, 1000, 1, '문자') ON CONFLICT DO NOTHING;" // a branch of the operator's head office
        "INSERT INTO riders (rider_id, company_id, name, mobile, pda_phone) VALUES"
        " (9001, 9000, '김민수', '010-1234-5678', ''),"
        " (9002, 9000, '이영호', '02-555-1234', ''),"
        " (9003, 9000, '박재현', '', '011 777 8888'),"
        " (9004, 9000, '최동훈', '010-1234', '')");
    // The digits come back without the hyphens.
    EXPECT_EQ(view->GetPhoneNum(9001, 0), QStringLiteral("01012345678"));
    EXPECT_EQ(view->GetPhoneNum(9001, 1), QString());
    EXPECT_EQ(view->GetPhoneNum(1, 0), QString());
    CPaneSms* pane = frame->PaneSms();
    ASSERT_TRUE(pane);
    QListWidget* list = pane->RecipientList();
    list->clear();
    // The first rider is added twice, at the start and at the end, to show that a number already
    // in the list is not added again.
    for (int id : {9001, 9002, 9003, 9004, 9001})
        view->AddRiderPhoneToSms(id, 0);
    QStringList numbers;
    for (int i = 0; i < list->count(); ++i)
        numbers << list->item(i)->text();
    // Two of the five calls leave an entry. The landline, the short number and the repeat are
    // dropped, and the rider without a mobile gets in with the number from the second field,
    // stripped of its spaces.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("01012345678"), QStringLiteral("0117778888")}));
    // The pane keeps its own counter beside the list, so the rejected numbers must not have raised
    // it.
    EXPECT_EQ(pane->m_nSendCount, 2);
    EXPECT_TRUE(frame->m_bSmsPane);
    EXPECT_FALSE(frame->PaneManager()->IsPaneClosed(CMainFrame::PaneSmsId));
}
