/*
 * Drives a main frame built by the ReportFrame fixture through its bank, report and SMS sections
 * and checks what the report pages show, load, filter, sort, export and store. A test picks a page
 * with Section(tab)->SelectPage(id), reaches it through Active(), and sends numbered commands
 * through frame->Commands(). Selecting a page loads nothing: command 974 loads the active page, so
 * it must run before rows are read or exported. The fixture's loads map counts loads by page id,
 * which lets a test tell a selection from a load. The last two tests need no frame and check the
 * static per-page tables of CReportView.
 */
#include "ReportFrameFixture.h"

#include "controls/ExportReportToExcel.h"
#include "platform/CCommandTable.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "platform/CStatusBarEx.h"

#include <QDir>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using Sections = ReportFrame;

// The ids are compared as ordered lists, so a page that moves to another tab position fails just
// as a missing one does.
TEST_F(Sections, SectionTabsAreUsableOnceTheyHaveAPage)
{
    EXPECT_TRUE(frame->RibbonBar()->IsTabEnabled(CMainFrame::TabBank));
    EXPECT_TRUE(frame->RibbonBar()->IsTabEnabled(CMainFrame::TabReport));
    EXPECT_TRUE(frame->RibbonBar()->IsTabEnabled(CMainFrame::TabSms));
    EXPECT_TRUE(frame->RibbonBar()->IsTabEnabled(CMainFrame::TabNotice));
    CSectionView* bank = Section(CMainFrame::TabBank);
    ASSERT_NE(bank, nullptr);
    // 256 is another page class, not made here; 300 and 301 are the company
    // and centre pages.
    EXPECT_EQ(bank->PageIds(), (QList<int>{101, 102, 222, 105, 150, 177, 287, 300, 301}));
    CSectionView* report = Section(CMainFrame::TabReport);
    EXPECT_EQ(report->PageIds(), (QList<int>{226, 224, 232, 233, 110, 111, 135, 161, 284}));
    CSectionView* sms = Section(CMainFrame::TabSms);
    EXPECT_EQ(sms->PageIds(), (QList<int>{254, 255, 253}));
    // Nothing loads by itself.
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(Sections, BankInputsFollowThePage)
{
    CSectionView* bank = Section(CMainFrame::TabBank);
    // Reads the five bank inputs in a fixed order, which the expected lists below follow. For page
    // 177, {true, false, false, true, true} means the first branch combo, the second kind combo
    // and the search box.
    auto shown = [this] {
        return QList<bool>{CMainFrame::IsRibbonInputShown(frame->m_cmbBankBranch),
                           CMainFrame::IsRibbonInputShown(frame->m_cmbBankBranch2),
                           CMainFrame::IsRibbonInputShown(frame->m_cmbBankKind),
                           CMainFrame::IsRibbonInputShown(frame->m_cmbBankKind2),
                           CMainFrame::IsRibbonInputShown(frame->m_edtBankSearch)};
    };
    ASSERT_NE(frame->m_edtBankSearch, nullptr);
    // The visits follow one another without a reset, so an input left over from the preceding page
    // fails: 102 shows the branch combo and 101 right after it must hide it again.
    bank->SelectPage(102);
    EXPECT_EQ(shown(), (QList<bool>{true, false, false, false, false}));
    bank->SelectPage(101);
    EXPECT_EQ(shown(), (QList<bool>{false, false, false, false, false}));
    bank->SelectPage(150);
    EXPECT_EQ(shown(), (QList<bool>{false, true, true, false, false}));
    bank->SelectPage(177);
    EXPECT_EQ(shown(), (QList<bool>{true, false, false, true, true}));
    bank->SelectPage(105);
    EXPECT_EQ(shown(), (QList<bool>{false, false, false, false, true}));
    EXPECT_EQ(frame->m_edtBankSearch->property("buttonStyle").toString(), QStringLiteral("caption"));
}

TEST_F(Sections, TheRefundPageListsOnlyItsCallCentreInTheBranchCombo)
{
    CSectionView* bank = Section(CMainFrame::TabBank);
    // Reads the company ids behind the entries instead of their texts. The combo is read anew on
    // each call, because its contents change with the selected page.
    auto items = [this] {
        QList<int> ids;
        for (int i = 0; i < frame->m_cmbBankBranch->count(); ++i)
            ids << frame->m_cmbBankBranch->itemData(i).toInt();
        return ids;
    };
    bank->SelectPage(177);
    EXPECT_EQ(items(), (QList<int>{0, 1000, 1001}));
    EXPECT_EQ(frame->m_cmbBankBranch->itemText(0), QStringLiteral("전체 회사"));
    EXPECT_EQ(frame->m_cmbBankBranch->currentIndex(), 0);
    // Page 102 must bring back 2001, which shows that 177 shortened the list for itself and did
    // not drop the entry for good.
    bank->SelectPage(102);
    EXPECT_EQ(items(), (QList<int>{0, 1000, 1001, 2001}));
}

TEST_F(Sections, TheRefusalTabHidesBothSmsGroups)
{
    CSectionView* sms = Section(CMainFrame::TabSms);
    ASSERT_NE(frame->m_grpSmsResult, nullptr);
    ASSERT_NE(frame->m_grpSmsPhrases, nullptr);
    sms->SelectPage(253);
    // isHidden() is the widget's own state. isVisible() would also be false whenever a parent is
    // not on screen, so it could not tell the two cases apart.
    EXPECT_TRUE(frame->m_grpSmsResult->isHidden());
    EXPECT_TRUE(frame->m_grpSmsPhrases->isHidden());
    sms->SelectPage(255);
    EXPECT_FALSE(frame->m_grpSmsResult->isHidden());
    EXPECT_TRUE(frame->m_grpSmsPhrases->isHidden());
}

TEST_F(Sections, ComingBackToTheReportSectionLoadsThePageLeftSelected)
{
    CSectionView* report = Section(CMainFrame::TabReport);
    report->SelectPage(111);
    // The home tab has no active report page, while the report section still remembers 111 as its
    // selected tab. That memory is what the return below depends on.
    frame->SwitchView(CMainFrame::TabHome);
    EXPECT_EQ(frame->ActivePage(), nullptr);
    // Without a page the load command is the frame's own: not built.
    EXPECT_FALSE(frame->Commands()->Execute(974));
    // The detour through the bank section makes one of its pages active, so 111 can only come back
    // from the report section's own selection.
    frame->SwitchView(CMainFrame::TabBank);
    frame->SwitchView(CMainFrame::TabReport);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->m_nPageId, 111);
    EXPECT_TRUE(frame->Commands()->Execute(974));
    EXPECT_EQ(loads.value(111), 1);
    // One key with the count 1 shows that neither selecting 111 nor the section switches loaded
    // anything; the single load came from command 974.
    EXPECT_EQ(loads.size(), 1);

    // A click on the strip keeps the page active.
    QTabBar* strip = report->TabControl()->tabBar();
    // The clicked tab is already the current one, so the tab bar reports no change and nothing
    // would set the page again if the click had cleared it.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(report->TabControl()->currentIndex()).center());
    EXPECT_EQ(Active()->m_nPageId, 111);
    QTest::mouseClick(report, Qt::LeftButton, {}, QPoint(1, report->height() - 1));
    EXPECT_EQ(Active()->m_nPageId, 111);
}

TEST_F(Sections, FiveRowsAndATotalCountFiveWithTheTotalFirstUnderAnySort)
{
    Section(CMainFrame::TabBank)->SelectPage(101);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount), QStringLiteral("검색건수:5"));
    // The pointer is used again after the second load, so the test relies on a load refilling this
    // model and not replacing it.
    CReportModel* model = Active()->GetReportCtrl()->GetModel();
    CReportColumn* amount = model->GetColumn(2);
    // Both directions are needed: a total that merely took part in the sort could come out on top
    // in one of them by its value.
    for (bool ascending : {true, false}) {
        model->SetSortColumn(amount, ascending);
        model->Populate();
        // The grid's first line is the pinned total, then the five rows.
        ASSERT_EQ(model->rowCount(), 6);
        const CReportRow* top = model->RowOf(model->index(0, 0));
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->bPinned) << ascending;
        // The records are compared by address, so the pinned line has to be the header record
        // itself. Header records are counted apart from the rows, hence 1 + 5 = 6 grid lines but a
        // record count of 5.
        EXPECT_EQ(top->GetRecord(), model->GetHeaderRecord(0)) << ascending;
        EXPECT_FALSE(model->RowOf(model->index(1, 0))->bPinned);
        EXPECT_EQ(model->GetHeaderRecordCount(), 1);
    }
    // A second load starts from an empty grid: still five and one total.
    ASSERT_TRUE(frame->Commands()->Execute(974));
    EXPECT_EQ(model->GetRecordCount(), 5);
    EXPECT_EQ(model->GetHeaderRecordCount(), 1);
    // The preset sort of page 101: column 0, descending.
    ASSERT_EQ(model->GetSortColumnCount(), 1);
    // The loop above left column 2 as the sort column, so finding column 0 here shows that the
    // load applies the preset again.
    EXPECT_EQ(model->GetSortColumn(0), model->GetColumn(0));
    EXPECT_FALSE(model->IsSortAscending(0));
}

TEST_F(Sections, SelectAllTurnsTheKindFiltersOffAndOnByPage)
{
    CSectionView* bank = Section(CMainFrame::TabBank);
    bank->SelectPage(101);
    CReportView* p101 = Active();
    auto* cash = frame->RibbonBar()->ControlAs<QCheckBox>(CMainFrame::TabBank, 343);
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->isEnabled());
    EXPECT_TRUE(cash->isChecked());
    EXPECT_TRUE(frame->Commands()->Find(349)->isChecked());

    ASSERT_TRUE(frame->Commands()->Execute(349));
    // On page 101 the command clears filters 0 to 5 and leaves 6 and 7 on. Running it again sets
    // the cleared ones, so it alternates between the two states.
    EXPECT_EQ(p101->m_bLedgerFilter, (std::array<bool, 8>{false, false, false, false, false, false, true, true}));
    EXPECT_FALSE(cash->isChecked());
    EXPECT_FALSE(frame->Commands()->Find(349)->isChecked());
    ASSERT_TRUE(frame->Commands()->Execute(349));
    EXPECT_EQ(p101->m_bLedgerFilter, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));

    // A box flips its own filter only.
    cash->click();
    // All eight filters were on before the click, so filter 0 going off while filter 1 stays on
    // ties box 343 to index 0.
    EXPECT_FALSE(p101->m_bLedgerFilter[0]);
    EXPECT_TRUE(p101->m_bLedgerFilter[1]);
    EXPECT_FALSE(cash->isChecked());

    bank->SelectPage(105);
    CReportView* p105 = Active();
    ASSERT_TRUE(frame->Commands()->Execute(349));
    // The empty braces value-initialise the array to eight times false: on page 105 the command
    // clears the last two filters too, which page 101 keeps.
    EXPECT_EQ(p105->m_bLedgerFilter, (std::array<bool, 8>{}));
    ASSERT_TRUE(frame->Commands()->Execute(349));
    EXPECT_EQ(p105->m_bLedgerFilter, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));

    // Elsewhere the boxes and the button are off, and the kind group hides.
    bank->SelectPage(150);
    EXPECT_FALSE(cash->isEnabled());
    EXPECT_FALSE(frame->Commands()->IsEnabled(349));
    EXPECT_TRUE(frame->m_grpBankKinds->isHidden());
    bank->SelectPage(105);
    EXPECT_FALSE(frame->m_grpBankKinds->isHidden());
    // Leaving the section gives the commands back their own state.
    frame->SwitchView(CMainFrame::TabHome);
    EXPECT_FALSE(frame->Commands()->IsEnabled(974));
}

TEST_F(Sections, RefusalChecksFollowClicksAndSelectAll)
{
    Section(CMainFrame::TabSms)->SelectPage(253);
    CReportView* page = Active();
    ASSERT_TRUE(frame->Commands()->Execute(974));
    CReportModel* model = page->GetReportCtrl()->GetModel();
    // IsChecked() adds 0 or 1 for each record, so the count runs from 0 to 5 with the five loaded
    // rows.
    auto checkedCount = [model] {
        int n = 0;
        for (int i = 0; i < model->GetRecordCount(); ++i)
            n += dynamic_cast<TestRow*>(model->GetRecord(i))->IsChecked();
        return n;
    };
    CReportRecord* first = model->GetRecord(0);
    // A click in column 1 must leave the check alone; only the same click in column 0 sets it.
    page->OnGridClick(first, model->GetColumn(1));
    EXPECT_EQ(checkedCount(), 0);
    page->OnGridClick(first, model->GetColumn(0));
    EXPECT_EQ(checkedCount(), 1);
    EXPECT_EQ(dynamic_cast<CMessageRecordItemBOOL*>(first->GetItem(0))->GetValue(), 1);

    EXPECT_TRUE(frame->Commands()->IsEnabled(541));
    // With one of five rows checked the command clears first; run again with none checked it
    // checks every row. The count goes 1, 0, 5.
    ASSERT_TRUE(frame->Commands()->Execute(541));
    EXPECT_EQ(checkedCount(), 0);
    ASSERT_TRUE(frame->Commands()->Execute(541));
    EXPECT_EQ(checkedCount(), 5);

    // Another page neither checks nor offers 541.
    Section(CMainFrame::TabSms)->SelectPage(255);
    EXPECT_FALSE(frame->Commands()->IsEnabled(541));
}

TEST_F(Sections, TheSearchBoxFiltersTheActivePage)
{
    Section(CMainFrame::TabBank)->SelectPage(105);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    // Setting the text is enough to filter, with no button or command. Clearing it brings back
    // five rows without another 974, so the filter hides records and does not remove them.
    frame->m_edtBankSearch->setText(QStringLiteral("행3"));
    CReportModel* model = Active()->GetReportCtrl()->GetModel();
    EXPECT_EQ(model->GetShownRecordCount(), 1);
    frame->m_edtBankSearch->clear();
    EXPECT_EQ(model->GetShownRecordCount(), 5);
}

TEST_F(Sections, OnlyThePastOrderAndDayPagesKeepTheirLayout)
{
    // Takes ownership of the created page, so that leaving a scope destroys it.
    auto make = [this](int pageId) { return std::unique_ptr<CReportView>(CReportView::Create(app, frame.get(), pageId, nullptr)); };
    for (int pageId : {233, 226}) {
        {
            // This page is gone before the second one is made, so a width of 177 or a hidden
            // column seen there can only come from the stored profile. Page 226 must come up with
            // its defaults, 80 and visible.
            auto page = make(pageId);
            CReportModel* model = page->GetReportCtrl()->GetModel();
            model->GetColumn(1)->SetWidth(177);
            model->GetColumn(2)->SetVisible(false);
        }
        auto again = make(pageId);
        CReportModel* model = again->GetReportCtrl()->GetModel();
        if (pageId == 233) {
            EXPECT_EQ(model->GetColumn(1)->GetWidth(), 177);
            EXPECT_FALSE(model->GetColumn(2)->IsVisible());
        } else {
            EXPECT_EQ(model->GetColumn(1)->GetWidth(), 80);
            EXPECT_TRUE(model->GetColumn(2)->IsVisible());
        }
    }
    // The profile key is the layout entry's name and not the page id. REPORT_DAY belongs to page
    // 224 in the table test below, so neither page made here may write it.
    EXPECT_TRUE(CProfile::HasEntry(QStringLiteral("ReportView"), QStringLiteral("REPORT_LIST")));
    EXPECT_FALSE(CProfile::HasEntry(QStringLiteral("ReportView"), QStringLiteral("REPORT_DAY")));
}

TEST_F(Sections, ExportWritesAWorkbookOnEveryPageWithAnEnabledButton)
{
    QStringList opened;
    ExcelExportHooks hooks;
    // Records the path and reports success, so no spreadsheet program is started. The save-path
    // hook likewise answers with a file in the temporary folder and no dialog.
    hooks.openWorkbook = [&opened](const QString& path) {
        opened << path;
        return true;
    };
    hooks.askSavePath = [&](const QString& name) { return QDir(dir.path()).filePath(name); };
    hooks.progress = [](qint64, qint64) {};
    hooks.workFolder = dir.path();
    // The hooks are shared beyond this test and capture its locals by reference, so the previous
    // ones are put back before those locals go out of scope.
    const ExcelExportHooks previous = SetExcelExportHooks(hooks);
    for (int pageId : {135, 222}) {
        Section(CReportView::SectionOf(pageId))->SelectPage(pageId);
        ASSERT_TRUE(frame->Commands()->Execute(974));
        EXPECT_TRUE(frame->Commands()->IsEnabled(32773)) << pageId;
        ASSERT_TRUE(frame->Commands()->Execute(32773)) << pageId;
        // The caption row is not counted: the rows, and 222's total.
        EXPECT_EQ(Active()->m_nLastExport, pageId == 222 ? 6 : 5) << pageId;
    }
    EXPECT_EQ(opened.size(), 2);
    SetExcelExportHooks(previous);

    // Without the Excel right nothing is written and print is off.
    app.m_bRightExcel = false;
    // Changing the right is a plain assignment, so the command states are refreshed by hand before
    // they are read.
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->Commands()->IsEnabled(32773));
    EXPECT_FALSE(frame->Commands()->IsEnabled(57609));
}

TEST(ReportPageTables, ExcelFlagsPerPage)
{
    // Lists the columns among the first 30 whose flag is 0, the ones exported as numbers and not
    // as text. The optional is tested in the loop condition, so a page without a table gives an
    // empty list.
    auto numbers = [](int pageId) {
        QList<int> n;
        const auto flags = CReportView::ExcelTextFlags(pageId);
        for (int i = 0; flags && i < 30; ++i)
            if ((*flags)[size_t(i)] == 0)
                n << i;
        return n;
    };
    // Indexes 23 to 29 are 0 in each table compared below, so this common tail is written once and
    // appended to the page's own columns.
    const QList<int> past{23, 24, 25, 26, 27, 28, 29};
    EXPECT_EQ(numbers(101), (QList<int>{8, 9, 10} + past));
    EXPECT_EQ(numbers(105), (QList<int>{0, 1, 6, 7, 8} + past));
    EXPECT_EQ(numbers(111), (QList<int>{0, 8} + past));
    EXPECT_EQ(numbers(110), (QList<int>{0, 9} + past));
    // The rate texts of 102 stay texts; 232's last count is a number too.
    EXPECT_EQ(numbers(102), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8} + past));
    EXPECT_EQ(numbers(232), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8} + past));
    EXPECT_EQ(numbers(224), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} + past));
    EXPECT_EQ(numbers(233), (QList<int>{20, 21, 22} + past));
    EXPECT_EQ(numbers(161), past);
    EXPECT_EQ(numbers(135), past);
    EXPECT_EQ(numbers(255), (QList<int>{0} + past));
    EXPECT_TRUE(CReportView::ExcelTextFlags(222).has_value());
    EXPECT_FALSE(CReportView::ExcelTextFlags(104).has_value());
    EXPECT_EQ((*CReportView::ExcelTextFlags(101))[99], 0);
}

TEST(ReportPageTables, SortsHeaderRowsAndKeptLayouts)
{
    // A sort of -1 means the page has no preset column, and an empty entry means its layout is not
    // stored.
    struct Case {
        int page, sort;
        bool header;
        const char* entry;
    } cases[] = {{101, 0, true, ""},  {105, 3, true, ""},      {150, 0, true, ""},         {102, -1, true, ""},
                 {224, -1, true, "REPORT_DAY"}, {233, 0, false, "REPORT_LIST"}, {110, 1, false, ""},
                 {135, 1, false, ""}, {161, 0, false, ""},     {253, -1, false, ""},       {226, -1, true, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(CReportView::SortPreset(c.page), c.sort) << c.page;
        EXPECT_EQ(CReportView::HasHeaderRows(c.page), c.header) << c.page;
        EXPECT_EQ(CReportView::LayoutEntry(c.page), QString::fromLatin1(c.entry)) << c.page;
    }
}

} // namespace
