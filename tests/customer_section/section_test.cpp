// The customer section on the main frame, offscreen: its pages, the ribbon
// groups and combos each page change sets, the message bar, the page
// commands and the two small input dialogs.
#include "CustomerSectionFixture.h"

#include "customers/CPopCount.h"
#include "customers/CPopDate.h"
#include "platform/CCommandTable.h"
#include "platform/CMessageBar.h"
#include "platform/CReportColumn.h"
#include "platform/CReportRecord.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "support/RecordingMessageSink.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// A null combo gives an empty list, so a control that was not found fails the comparison instead
// of crashing the test.
QStringList ComboTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

TEST_F(CustomerSection, Tab265ShowsTheBuiltPagesInOrderWithTheFirstSelected)
{
    EXPECT_TRUE(frame->RibbonBar()->IsTabEnabled(CMainFrame::TabCustomer));
    CViewCustomer* view = Show();
    ASSERT_TRUE(view);
    EXPECT_EQ(frame->CurrentView(), view);
    EXPECT_EQ(view->TabControl()->objectName(), QStringLiteral("100"));
    // All eight pages, the two settlement report pages among them.
    EXPECT_EQ(view->PageIds(), (QList<int>{163, 228, 168, 227, 1310, 1311, 231, 230}));
    EXPECT_EQ(view->Captions(), (QStringList{"고객 검색", "@거래처관리", "@고객메모 사항", "@고객별건수 조회",
                                             "@신용거래처 정산", "개인고객 정산", "@요일별건수 조회",
                                             "@시간별건수 조회"}));
    EXPECT_EQ(view->SelectedPageId(), 163);
    EXPECT_EQ(frame->ActivePage(), view->FindPage(163));
    // Showing the section again keeps the page chosen last.
    view->SelectPage(227);
    frame->SwitchView(CMainFrame::TabHome);
    // Leaving the section clears the frame's active page but does not destroy the view: the next
    // Show returns the same object with page 227 still selected.
    EXPECT_EQ(frame->ActivePage(), nullptr);
    EXPECT_EQ(Show(), view);
    EXPECT_EQ(frame->ActivePage(), view->FindPage(227));
}

TEST_F(CustomerSection, AllEightPagesKeepTheirCaptionsAndIcons)
{
    auto view = WithReportPages();
    EXPECT_EQ(view->PageIds(), (QList<int>{163, 228, 168, 227, 1310, 1311, 231, 230}));
    EXPECT_EQ(view->Captions(), (QStringList{"고객 검색", "@거래처관리", "@고객메모 사항", "@고객별건수 조회",
                                             "@신용거래처 정산", "개인고객 정산", "@요일별건수 조회",
                                             "@시간별건수 조회"}));
    // Icon numbers start at 1 and follow the tab order: page 163 at index 0 has icon 1, page 230
    // at index 7 has icon 8.
    for (int i = 0; i < view->PageCount(); ++i)
        EXPECT_EQ(view->TabIconNumber(i), i + 1);
    EXPECT_EQ(view->SelectedPageId(), 163);
}

TEST_F(CustomerSection, WithoutTheCustomerRightThereIsNoSection)
{
    // SetUp has already built a frame with the right granted, so the tab can be missing only from
    // a frame built after this change.
    app.m_bRightCustomerAdmin = false;
    MakeFrame();
    EXPECT_FALSE(frame->RibbonBar()->HasTab(CMainFrame::TabCustomer));
    // Switching to the missing tab must not create a view for it.
    frame->SwitchView(CMainFrame::TabCustomer);
    EXPECT_EQ(frame->FindMainView(CMainFrame::TabCustomer), nullptr);
}

// Shown groups after each page change, in the order the operator moves.
TEST_F(CustomerSection, EveryPageChangeSetsTheRibbonGroups)
{
    using V = CViewCustomer;
    auto view = WithReportPages();
    // What the ribbon must show once page is selected: one flag for each group, and one for the
    // button that is switched apart from the groups.
    struct Case {
        int page;
        bool company, search, date, biz, fare, credit, individual;
        bool allClients; // button 156
    };
    // 163 and 228 leave button 156 as the page before left it.
    const Case cases[] = {
        {1310, true, false, true, false, true, true, false, true},
        {163, true, true, false, false, false, false, false, true},
        {1311, true, false, true, false, true, false, true, false},
        {228, true, false, false, true, false, false, false, false},
        {1310, true, false, true, false, true, true, false, true},
        {228, true, false, false, true, false, false, false, true},
        {1311, true, false, true, false, true, false, true, false},
        {230, true, false, true, false, false, false, false, false},
        {168, true, false, true, false, false, false, false, false},
        {1310, true, false, true, false, true, true, false, true},
        {227, true, false, true, false, false, false, false, false},
        {231, true, false, true, false, false, false, false, false},
        {163, true, true, false, false, false, false, false, false},
    };
    QWidget* allClients = RibbonControl(V::ButtonAllClients);
    ASSERT_TRUE(allClients);
    // The rows run in order on one view, and the order is part of the test. Page 228 comes once
    // after 1311 and once after 1310, so button 156 must be hidden the first time and shown the
    // second. Page 163 follows 1310 and later 231, with the same contrast.
    for (const Case& c : cases) {
        ASSERT_TRUE(view->SelectPage(c.page)) << c.page;
        EXPECT_EQ(frame->ActivePage(), view->FindPage(c.page));
        // The order must follow the Group values and the length must be GroupCount, because g
        // picks both the group and its expected flag.
        const bool want[] = {c.company, c.search, c.date, c.biz, c.fare, c.credit, c.individual};
        for (int g = 0; g < V::GroupCount; ++g) {
            QWidget* group = view->RibbonGroup(V::Group(g));
            ASSERT_TRUE(group) << g;
            // isHidden reports the widget's own state. isVisible would be false for every group
            // here, as the frame itself is never shown in this test.
            EXPECT_EQ(!group->isHidden(), want[g]) << "page " << c.page << " group " << g;
        }
        EXPECT_EQ(!allClients->isHidden(), c.allClients) << c.page;
    }
    // The groups the section never touches stay shown.
    for (const char* caption : {"신규오더", "추가 수정", "정산", "출력"}) {
        const auto boxes = frame->RibbonBar()->TabArea(CMainFrame::TabCustomer)->findChildren<QWidget*>();
        // Starts as false, so a caption that matches no widget fails as well as a hidden group.
        bool shown = false;
        for (QWidget* w : boxes)
            if (w->property("title").toString() == QString::fromUtf8(caption))
                shown = !w->isHidden();
        EXPECT_TRUE(shown) << caption;
    }
}

TEST_F(CustomerSection, CreditSettlementPageRefillsItsCombosEachTime)
{
    auto view = WithReportPages();
    auto* pay = qobject_cast<QComboBox*>(RibbonControl(CViewCustomer::ComboCreditPay));
    auto* dept = qobject_cast<QComboBox*>(RibbonControl(CViewCustomer::ComboCreditDept));
    auto* individual = qobject_cast<QComboBox*>(RibbonControl(CViewCustomer::ComboIndividualPay));
    ASSERT_TRUE(pay && dept && individual);
    const QStringList payKinds{"전체", "현금", "신용", "월결제", "카드"};
    // In the second round page 1310 is already selected, and selecting it again must still refill
    // the combos: pay goes from index 3 back to 0, and the added entry with the value 17 is gone.
    for (int round = 0; round < 2; ++round) {
        view->SelectPage(1310);
        EXPECT_EQ(ComboTexts(pay), payKinds) << round;
        // Each entry carries its own position as its value, so 신용 at index 2 holds 2.
        for (int i = 0; i < pay->count(); ++i)
            EXPECT_EQ(pay->itemData(i).toInt(), i);
        EXPECT_EQ(pay->currentIndex(), 0);
        EXPECT_EQ(ComboTexts(dept), QStringList{"전체"}) << round;
        EXPECT_EQ(dept->itemData(0).toInt(), 0);
        EXPECT_EQ(dept->currentIndex(), 0);
        // What the page puts there meanwhile is dropped by the next change to it.
        pay->setCurrentIndex(3);
        dept->addItem(QStringLiteral("영업부"), 17);
        dept->setCurrentIndex(1);
    }
    view->SelectPage(1311);
    EXPECT_EQ(ComboTexts(individual), (QStringList{"전체", "현금", "신용"}));
    EXPECT_EQ(individual->currentIndex(), 0);
    // Other pages leave the combos as they are.
    individual->setCurrentIndex(2);
    view->SelectPage(163);
    view->SelectPage(230);
    EXPECT_EQ(individual->currentIndex(), 2);
    // The entry added in the second round is still there, because none of the pages 1311, 163 and
    // 230 refills this combo.
    EXPECT_EQ(ComboTexts(dept), (QStringList{"전체", "영업부"}));
}

TEST_F(CustomerSection, RegionNineHidesTheMessageBarForItsOwnCallCentre)
{
    CViewCustomer* view = Show();
    ASSERT_TRUE(view);
    // The bar is expected to go when the region is 9 and the company code equals the centre's. The
    // second row breaks the code match, the last two the region, and each of these keeps the bar.
    struct Case {
        int region, company, centre;
        bool hides;
    } cases[] = {
        {9, 1000, 1000, true},
        {9, 1001, 1000, false},
        {4, 1000, 1000, false},
        {0, 1000, 1000, false},
    };
    for (const Case& c : cases) {
        // Changed after the section was built, so activation has to read the current values from
        // app.
        app.m_nServer = c.region;
        app.m_nCompanyCode = c.company;
        app.m_company.m_nCenterCode = c.centre;
        // Every case starts with the bar shown and no active page, so a result left by the case
        // before cannot pass for this one's.
        frame->MessageBar()->show();
        frame->SetActivePage(nullptr);
        view->ActivateCurrentPage();
        EXPECT_EQ(frame->MessageBar()->isHidden(), c.hides) << c.region << " " << c.company;
        EXPECT_EQ(frame->ActivePage(), view->SelectedPage());
    }
}

TEST_F(CustomerSection, ActivationLeavesTheGroupsOfTheLastTabChange)
{
    CViewCustomer* view = Show();
    view->SelectPage(228);
    QWidget* search = view->RibbonGroup(CViewCustomer::GroupCustomerSearch);
    // Page 228 hides this group. Showing it by hand leaves a mark that would vanish if activation
    // set the groups again, as a page change does.
    search->show();
    view->ActivateCurrentPage();
    EXPECT_FALSE(search->isHidden());
}

TEST_F(CustomerSection, CustomerAddWaitsForTheRecordDialogAndOpensItForTheRibbonCompany)
{
    CViewCustomer* view = Show();
    CCommandTable* commands = frame->Commands();
    frame->UpdateCommandUI();
    // Without the openers the page keeps both commands greyed.
    EXPECT_FALSE(commands->IsEnabled(CTabCustomer::ID_CUSTOMER_ADD));
    EXPECT_FALSE(commands->IsEnabled(CTabCustomer::ID_BULK_HAPPYCALL));
    // Execute also refuses a greyed command and says so in its result.
    EXPECT_FALSE(commands->Execute(CTabCustomer::ID_CUSTOMER_ADD));

    QList<QPair<int, int>> opened;
    CCustomerOpeners::customerRecord = [&](QWidget*, int customer, int company) { opened.append({customer, company}); };
    // The enabled states are worked out in this call, so it is needed again after the opener is
    // set.
    frame->UpdateCommandUI();
    ASSERT_TRUE(commands->IsEnabled(CTabCustomer::ID_CUSTOMER_ADD));
    auto* company = qobject_cast<QComboBox*>(RibbonControl(CMainFrame::ComboCustomerCompany));
    ASSERT_TRUE(company);
    // The two companies that SetUp added before the combo was filled.
    ASSERT_EQ(company->count(), 2);
    EXPECT_TRUE(commands->Execute(CTabCustomer::ID_CUSTOMER_ADD));
    // findData looks the company up by its id, so the order of the entries does not matter.
    // setCurrentIndex does not emit activated, so this changes the choice without acting as a
    // selection by the user.
    company->setCurrentIndex(company->findData(1001));
    view->SelectPage(228);
    EXPECT_TRUE(commands->Execute(CTabCustomer::ID_CUSTOMER_ADD));
    // Customer is 0 in both calls, and the company follows the combo: 1000 at first, then 1001.
    // The second call was made from page 228, so the command is not tied to the search page.
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{0, 1000}, {0, 1001}}));
    // Away from the section the command opens nothing.
    frame->SwitchView(CMainFrame::TabHome);
    // The result is left unchecked; what counts is that opened still holds two entries.
    commands->Execute(CTabCustomer::ID_CUSTOMER_ADD);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(CustomerSection, BulkHappyCallRerunsTheLastSearchOfTheSearchPage)
{
    // In place before the section opens, so the empty list of boxes at the end covers the whole
    // run.
    RecordingMessageSink sink;
    CViewCustomer* view = Show();
    CTabCustomer* page = Page(view, 163);
    ASSERT_TRUE(page);
    int dialogs = 0, searches = 0;
    CCustomerOpeners::bulkHappyCall = [&](QWidget*) { ++dialogs; };
    frame->UpdateCommandUI();
    ASSERT_TRUE(frame->Commands()->IsEnabled(CTabCustomer::ID_BULK_HAPPYCALL));

    // No search yet: the dialog, then nothing.
    EXPECT_TRUE(frame->Commands()->Execute(CTabCustomer::ID_BULK_HAPPYCALL));
    EXPECT_EQ(dialogs, 1);
    // Takes the place of a real search: the page keeps the callable and the command runs it again.
    // The second call therefore brings dialogs to 2 but searches only to 1, as the first had
    // nothing to rerun.
    page->SetLastSearch([&] { ++searches; });
    EXPECT_TRUE(frame->Commands()->Execute(CTabCustomer::ID_BULK_HAPPYCALL));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(searches, 1);
    // No statistics question, and the page keeps its own columns.
    EXPECT_TRUE(sink.boxes.isEmpty());
    CReportModel* model = page->GetReportCtrl()->GetModel();
    ASSERT_EQ(model->GetColumnCount(), 20);
    EXPECT_EQ(model->GetColumn(19)->GetCaption(), QStringLiteral("영업"));
}

TEST_F(CustomerSection, RadiosKeepTheirTwoChoicesOnThePage)
{
    CViewCustomer* view = Show();
    CTabCustomer* page = Page(view, 163);
    QWidget* group = view->RibbonGroup(CViewCustomer::GroupCustomerSearch);
    ASSERT_TRUE(page && group);
    // The radios carry their ids as object names, and the search is limited to this one ribbon
    // group.
    auto radio = [group](int id) { return group->findChild<QRadioButton*>(QString::number(id)); };
    // Returns the ticked ids in rising order, so the result can be compared with a fixed list. A
    // radio that does not exist is left out and shows up as a missing id.
    auto ticked = [&] {
        QList<int> ids;
        for (int id = 1057; id <= 1062; ++id)
            if (radio(id) && radio(id)->isChecked())
                ids << id;
        return ids;
    };
    // Opening shows the page's values: all customers, by name.
    EXPECT_EQ(ticked(), (QList<int>{1058, 1060}));
    // The steps build on each other, and each may change just one of the two values. 1061 sets the
    // kind to 1061 - 1060 = 1 and leaves searchBy at 1; 1059 then sets searchBy to 1059 - 1057 = 2
    // and leaves the kind at 1.
    struct Step {
        int click;
        int kind, searchBy;
        QList<int> ticked;
    } steps[] = {
        {1061, 1, 1, {1058, 1061}},
        {1059, 1, 2, {1059, 1061}},
        {1062, 2, 2, {1059, 1062}},
        {1057, 2, 0, {1057, 1062}},
        {1057, 2, 0, {1057, 1062}}, // a ticked radio stays ticked
        {1060, 0, 0, {1057, 1060}},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(radio(s.click));
        // click() sends clicked even for a radio that is already ticked, which setChecked(true)
        // would not, so the repeated 1057 step reaches the page's handler.
        radio(s.click)->click();
        EXPECT_EQ(page->m_nCustomerKind, s.kind) << s.click;
        EXPECT_EQ(page->m_nSearchBy, s.searchBy) << s.click;
        EXPECT_EQ(ticked(), s.ticked) << s.click;
    }
    // None of the clicks above may touch this third value.
    EXPECT_EQ(page->m_nGroupKind, 0);
}

TEST_F(CustomerSection, ChoosingAnotherCompanyEmptiesThePage)
{
    CViewCustomer* view = Show();
    CTabCustomer* page = Page(view, 163);
    CReportModel* model = page->GetReportCtrl()->GetModel();
    model->AddRecord(new CReportRecord());
    // A stored record becomes a row through Populate, and the check below makes sure there is
    // something to empty.
    page->GetReportCtrl()->Populate();
    ASSERT_EQ(model->GetRowCount(), 1);
    auto* company = qobject_cast<QComboBox*>(RibbonControl(CMainFrame::ComboCustomerCompany));
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // test sends the signal itself.
    emit company->activated(1);
    EXPECT_EQ(model->GetRecordCount(), 0);
    // Rows are checked apart from records: clearing the records without filling the grid again
    // could leave the old row on show.
    EXPECT_EQ(model->GetRowCount(), 0);
}

TEST(PopDate, StartsAtNowAndCancelKeepsTheOpenersValues)
{
    const QDate today = QDate::currentDate();
    {
        CPopDate dlg;
        dlg.OnInitDialog();
        for (int id : {CPopDate::IDC_FROM, CPopDate::IDC_TO}) {
            auto* picker = dlg.findChild<QDateTimeEdit*>(QString::number(id));
            ASSERT_TRUE(picker);
            EXPECT_EQ(picker->date(), today);
        }
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("기간설정"));
    }
    const QDateTime from(QDate(2026, 3, 1), QTime(0, 0));
    const QDateTime to(QDate(2026, 3, 31), QTime(23, 59, 59));
    // The same edit is ended once with button 2 and once with button 1. The opener's m_dtFrom
    // stays at 1 March after cancelling and becomes 10 February after accepting.
    for (bool ok : {false, true}) {
        CPopDate dlg;
        dlg.m_dtFrom = from;
        dlg.m_dtTo = to;
        dlg.OnInitDialog();
        dlg.findChild<QDateTimeEdit*>(QString::number(CPopDate::IDC_FROM))->setDate(QDate(2026, 2, 10));
        dlg.findChild<QPushButton*>(ok ? QStringLiteral("1") : QStringLiteral("2"))->click();
        EXPECT_EQ(dlg.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dlg.m_dtFrom.date(), ok ? QDate(2026, 2, 10) : from.date());
        // Compared with its time, so accepting the dialog must also keep the 23:59:59 of a picker
        // nobody edited.
        EXPECT_EQ(dlg.m_dtTo, to);
    }
}

TEST(PopCount, RefusesAnEditWithoutANumberAndStaysOpen)
{
    // nFrom and nTo are the members expected afterwards: 3 and 4 as before when refused, the typed
    // numbers when accepted. The row with 5 and an empty second edit shows that a good first
    // number is not stored on its own.
    struct Case {
        const char* from;
        const char* to;
        bool accepted;
        int nFrom, nTo;
    } cases[] = {
        {"", "10", false, 3, 4},
        {"5", "", false, 3, 4},
        {"99999999999", "1", false, 3, 4}, // beyond an int
        {"5", "10", true, 5, 10},
        {"0", "0", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        RecordingMessageSink sink;
        CPopCount dlg;
        dlg.m_nFrom = 3;
        dlg.m_nTo = 4;
        dlg.OnInitDialog();
        // Needed for the isVisible check: a dialog that was never shown would look closed in the
        // refused cases too.
        dlg.show();
        auto* from = dlg.findChild<QLineEdit*>(QString::number(CPopCount::IDC_FROM));
        auto* to = dlg.findChild<QLineEdit*>(QString::number(CPopCount::IDC_TO));
        ASSERT_TRUE(from && to);
        EXPECT_EQ(from->text(), QStringLiteral("3"));
        // setText does not go through the validator, so the empty and the oversized text reach the
        // dialog's own check on OK.
        from->setText(QString::fromUtf8(c.from));
        to->setText(QString::fromUtf8(c.to));
        dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
        EXPECT_EQ(dlg.isVisible(), !c.accepted);
        // The result stays 0 while the dialog is open, which is also the value of
        // QDialog::Rejected. It is the visible dialog that tells a refusal from a cancel.
        EXPECT_EQ(dlg.result(), c.accepted ? QDialog::Accepted : 0);
        EXPECT_EQ(sink.texts(), c.accepted ? QStringList() : QStringList{"정수를 입력하십시오."});
        EXPECT_EQ(dlg.m_nFrom, c.nFrom);
        EXPECT_EQ(dlg.m_nTo, c.nTo);
    }
    // The edits take digits only.
    CPopCount dlg;
    // Found before OnInitDialog has run, so the edit and its validator must exist once the dialog
    // is constructed.
    auto* from = dlg.findChild<QLineEdit*>(QString::number(CPopCount::IDC_FROM));
    QString text = QStringLiteral("-1a");
    int pos = 0;
    // Asks the validator directly, since setText would pass it by.
    EXPECT_NE(from->validator()->validate(text, pos), QValidator::Acceptable);
    // 취소 keeps the members.
    dlg.m_nFrom = 7;
    // Comes after the member is set, because it copies the member into the edit; the 8 typed next
    // is what cancelling must drop.
    dlg.OnInitDialog();
    from->setText(QStringLiteral("8"));
    dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.m_nFrom, 7);
}

} // namespace
