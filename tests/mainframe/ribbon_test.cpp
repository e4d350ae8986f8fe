/*
 * Checks the ribbon in two stages, first as a plain model and then as widgets. The layout tests
 * fill a CRibbonContext with rights, company, centre, region and row height, and BuildRibbonSpec
 * turns it into tabs and controls that are looked up by number without any window. The frame tests
 * set the same facts on a CPloverApp and let CMainFrame build the real controls, so the
 * application must be filled in before the frame is constructed. The same control id may stand in
 * several tabs, so lookups often name the tab as well. The frame tests keep their profile in a
 * temporary directory.
 */
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "mainframe/IOrderBoard.h"
#include "platform/CCommandTable.h"
#include "platform/CGalleryControl.h"
#include "platform/CGalleryPopupButton.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Company and centre are equal here, which itself switches some buttons on. Tests change the
// fields they are about and leave the rest, so that a missing control can be traced to one
// condition. The region keeps its default.
CRibbonContext AllRights()
{
    CRibbonContext c;
    c.bRightSendSms = c.bRightCustomerAdmin = c.bRightRiderAdmin = c.bRightSettlement = true;
    c.bRightExcel = c.bRightRiderCharge = true;
    c.nCompanyCode = 1000;
    c.nCenterCode = 1000;
    c.nColHeight = 22;
    return c;
}

// The answer is also false when the whole tab is missing. A test that expects false should
// therefore grant the right that brings the tab, or it proves nothing about the control.
bool Has(const CRibbonSpec& spec, int tab, int control)
{
    const CRibbonTabSpec* t = spec.FindTab(tab);
    return t && t->FindControl(control);
}

TEST(RibbonLayout, TabsFollowTheRights)
{
    struct Case {
        bool sms, customer, rider, settlement;
        QVector<int> tabs;
    };
    // Four tabs are there without any right: 188, 268, 267 and 1436. Sending messages adds 272,
    // customers 265, riders 271, and settlement both 269 and 263. Added tabs take fixed places
    // between 268 and 267, so the order does not depend on which rights are held.
    const Case cases[] = {
        {false, false, false, false, {188, 268, 267, 1436}},
        {true, true, true, true, {188, 268, 272, 265, 271, 269, 263, 267, 1436}},
        {true, false, false, false, {188, 268, 272, 267, 1436}},
        {false, false, true, false, {188, 268, 271, 267, 1436}},
        {false, false, false, true, {188, 268, 269, 263, 267, 1436}},
    };
    for (const Case& c : cases) {
        CRibbonContext ctx;
        ctx.bRightSendSms = c.sms;
        ctx.bRightCustomerAdmin = c.customer;
        ctx.bRightRiderAdmin = c.rider;
        ctx.bRightSettlement = c.settlement;
        EXPECT_EQ(BuildRibbonSpec(ctx).TabIds(), c.tabs);
    }
}

TEST(RibbonLayout, RiderChargeButtonsFollowRegionCentreAndRight)
{
    struct Case {
        int region, company, centre;
        bool charge;
        bool boardCharge, riderCharge, riderBulk;
    };
    // In region 3 the charge button 1134 needs the right and a company that is its own centre; it
    // then stands in both tabs, without the bulk button 141. Elsewhere the centre does not matter:
    // with the right, company 1001 under centre 1000 gets 1134 and 141 in the riders tab and
    // nothing in the board tab.
    const Case cases[] = {
        {3, 1000, 1000, true, true, true, false},   // region 3, own centre
        {3, 1001, 1000, true, false, false, false}, // region 3, not its own centre
        {3, 1000, 1000, false, false, false, false},
        {1, 1001, 1000, true, false, true, true},   // other regions: the right alone
        {1, 1000, 1000, false, false, false, false},
    };
    for (const Case& c : cases) {
        CRibbonContext ctx = AllRights();
        ctx.nRegion = c.region;
        ctx.nCompanyCode = c.company;
        ctx.nCenterCode = c.centre;
        ctx.bRightRiderCharge = c.charge;
        const CRibbonSpec spec = BuildRibbonSpec(ctx);
        EXPECT_EQ(Has(spec, 268, 1134), c.boardCharge) << c.region << " " << c.company;
        EXPECT_EQ(Has(spec, 271, 1134), c.riderCharge) << c.region << " " << c.company;
        EXPECT_EQ(Has(spec, 271, 141), c.riderBulk) << c.region << " " << c.company;
    }
}

TEST(RibbonLayout, CompanyAndExcelConditions)
{
    struct Case {
        int company, centre;
        bool excel;
        bool html, status, refund, otherRider;
    };
    // The buttons 180 and 179 are missing only for company 517. The status buttons 138 and 290 go
    // to companies 516, 517 and 1. The refund button 151 follows the centre: 1111 and 1 give it to
    // companies 599 and 700, but company 1 under centre 1 does not get it.
    const Case cases[] = {
        {516, 516, false, true, true, false, true},
        {517, 517, true, false, true, false, true},
        {1, 1, true, true, true, false, true},
        {599, 1111, false, true, false, true, false},
        {700, 1, false, false, false, true, false},
        {700, 2, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        CRibbonContext ctx = AllRights();
        ctx.nCompanyCode = c.company;
        ctx.nCenterCode = c.centre;
        ctx.bRightExcel = c.excel;
        const CRibbonSpec spec = BuildRibbonSpec(ctx);
        EXPECT_EQ(Has(spec, 267, 180), c.html) << c.company;
        EXPECT_EQ(Has(spec, 267, 179), c.html) << c.company;
        EXPECT_EQ(Has(spec, 263, 138), c.status) << c.company;
        EXPECT_EQ(Has(spec, 263, 290), c.status) << c.company;
        EXPECT_EQ(Has(spec, 263, 151), c.refund) << c.company;
        // The Excel button has one id in five tabs and follows its right alone, whatever the
        // company.
        for (int tab : {265, 271, 269, 263, 267})
            EXPECT_EQ(Has(spec, tab, 32773), c.excel) << tab;
    }
}

TEST(RibbonLayout, RowHeightSelection)
{
    // The combo offers 18 to 36 in steps of 2, so the index is (height - 18) / 2 with odd heights
    // rounded down: 23 gives 2. Height 17 still counts as the first entry, while 16 and 37 are
    // outside and give -1.
    const struct {
        int height, index;
    } cases[] = {{18, 0}, {22, 2}, {17, 0}, {23, 2}, {36, 9}, {16, -1}, {0, -1}, {37, -1}, {40, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(RowHeightIndex(c.height), c.index) << c.height;
        CRibbonContext ctx;
        ctx.nColHeight = c.height;
        const CRibbonSpec spec = BuildRibbonSpec(ctx);
        const CRibbonControlSpec* combo = spec.FindTab(268)->FindControl(640);
        ASSERT_NE(combo, nullptr);
        // The index is passed on as it is, so with -1 the combo has its ten items but none
        // selected.
        EXPECT_EQ(combo->selected, c.index) << c.height;
        EXPECT_EQ(combo->items.size(), 10);
        EXPECT_EQ(combo->items.first(), "18");
        EXPECT_EQ(combo->items.last(), "36");
    }
}

TEST(RibbonLayout, BoardTabAndFixedContents)
{
    // An empty context grants no right, so what is checked here is there for every user. The
    // pointers found below are used only while spec lives.
    const CRibbonSpec spec = BuildRibbonSpec(CRibbonContext{});
    const CRibbonTabSpec* board = spec.FindTab(268);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->FindControl(607)->items,
              (QStringList{"전체", "오토바이", "다마스", "라보", "밴", "지하철", "트럭"}));
    EXPECT_EQ(board->FindControl(656)->items.size(), 9);
    EXPECT_EQ(board->FindControl(656)->items[8], "신용");
    for (int id : {927, 826, 786, 903}) {
        EXPECT_EQ(board->FindControl(id)->kind, RibbonKind::Edit) << id;
        EXPECT_EQ(board->FindControl(id)->width, 120) << id;
    }
    EXPECT_EQ(board->FindControl(786)->hint, "검색어");
    EXPECT_EQ(board->FindControl(903)->hint, "기사번호");
    EXPECT_EQ(board->FindControl(175)->width, 75);
    // The eight pickers have consecutive ids, and only the first one opens a group, which keeps
    // them together.
    for (int id = 117; id <= 124; ++id) {
        EXPECT_EQ(board->FindControl(id)->kind, RibbonKind::ColorPicker) << id;
        EXPECT_EQ(board->FindControl(id)->beginGroup, id == 117) << id;
    }
    EXPECT_EQ(board->FindControl(122)->caption, "대기");
    // The charge tab's kind combo: two items share 6, none carries 7.
    const CRibbonSpec all = BuildRibbonSpec(AllRights());
    const CRibbonControlSpec* kind = all.FindTab(263)->FindControl(152);
    // Position and value differ: index 1 carries 4 and index 3 carries 1. A reader must take the
    // value of the selected item, not its index, and the value 6 cannot be turned back into one
    // position.
    EXPECT_EQ(kind->itemValues, (QVector<int>{0, 4, 6, 1, 2, 3, 5, 6}));
    // Quick access bar: the information button hidden, then 175 and four edits.
    QVector<int> quick;
    for (const CRibbonControlSpec& c : spec.quickAccess)
        quick << c.id;
    EXPECT_EQ(quick, (QVector<int>{57664, 175, 927, 826, 786, 903}));
    EXPECT_TRUE(spec.quickAccess[0].hidden);
    EXPECT_EQ(spec.fileMenu.size(), 21);
    EXPECT_EQ(spec.fileMenu.last().id, 57665);
}

TEST(RibbonLayout, CaptionEntries)
{
    // An entry is written as description, line break, caption, so the button's own text comes
    // second. Without a line break the whole entry is the caption and the description stays empty.
    const CRibbonCaption both = SplitCaptionEntry(QStringLiteral("뒤로 이동\n뒤로"));
    EXPECT_EQ(both.caption, "뒤로");
    EXPECT_EQ(both.description, "뒤로 이동");
    const CRibbonCaption alone = SplitCaptionEntry(QStringLiteral("홈"));
    EXPECT_EQ(alone.caption, "홈");
    EXPECT_TRUE(alone.description.isEmpty());
}

// Stands in for the order board and keeps each pick with the id of its picker, so a test can check
// both the number of calls and their arguments.
struct PickBoard : IOrderBoard {
    void OnStateColorPicked(int pickerId, const QColor& colour) override { picks.append({pickerId, colour}); }
    QList<QPair<int, QColor>> picks;
};

class RibbonFrame : public ::testing::Test {
protected:
    // The override must be in place before a test builds its frame, so that settings are read from
    // and written to the temporary file and not the user's own profile. Without a usable directory
    // the test stops here.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    }
    void TearDown() override { CProfile::SetFileOverride(QString()); }
    QTemporaryDir dir;
};

// On every tab with a period, "시작일" stands just left of picker 700 and
// "종료일" of picker 701, on one line, however the group breaks its columns.
TEST_F(RibbonFrame, EachDateLabelStandsBesideItsOwnPicker)
{
    CPloverApp app;
    app.m_bRightSendSms = app.m_bRightCustomerAdmin = app.m_bRightRiderAdmin = app.m_bRightSettlement = true;
    app.m_bRightExcel = app.m_bRightRiderCharge = true;
    app.m_nCompanyCode = 1000;
    app.m_company.m_nCenterCode = 10;
    CMainFrame frame(app);
    // Positions are compared below, so the window needs a real size and must be shown; a frame
    // that was never laid out has no meaningful coordinates.
    frame.resize(1900, 900);
    frame.show();
    CRibbonHost* ribbon = frame.RibbonBar();
    struct Pair {
        const char* label;
        int picker;
    };
    // (The riders tab shows its period only with a period page in front:
    // the rider pages' tests enter their periods under these labels.)
    for (int tab : {272, 269, 263, 1436}) {
        SCOPED_TRACE(tab);
        ribbon->SelectTab(tab);
        // Selecting a tab only queues part of the layout work. The events are handled first, so
        // that the rectangles read next belong to the tab now in front.
        QCoreApplication::processEvents();
        for (const Pair p : {Pair{"시작일", 700}, Pair{"종료일", 701}}) {
            SCOPED_TRACE(p.label);
            auto* picker = ribbon->ControlAs<QDateTimeEdit>(tab, p.picker);
            ASSERT_NE(picker, nullptr);
            // Its caption names it, wherever the picker stands.
            QLabel* caption = nullptr;
            // The label is found through its buddy, which ties it to this one picker. Several tabs
            // have pickers with the ids 700 and 701, so the text alone would not tell which label
            // belongs to which.
            for (QLabel* label : frame.findChildren<QLabel*>())
                if (label->buddy() == picker)
                    caption = label;
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text(), QString::fromUtf8(p.label));
            if (!picker->isVisibleTo(&frame))
                continue; // a group the frame shows with its page
            // The label nearest to the picker's left on its line.
            QLabel* nearest = nullptr;
            // Both rectangles are mapped to the frame, because picker and label may have different
            // parents and their own coordinates could not be compared.
            const QRect at(picker->mapTo(&frame, QPoint(0, 0)), picker->size());
            for (QLabel* label : frame.findChildren<QLabel*>()) {
                if (!label->isVisibleTo(&frame) || (label->text() != "시작일" && label->text() != "종료일"))
                    continue;
                const QRect l(label->mapTo(&frame, QPoint(0, 0)), label->size());
                // A label counts if it ends at or before the picker's left edge, leaves a gap of
                // at most 20 pixels and has its vertical centre within the picker's height. For a
                // picker starting at 300, the label must end between 280 and 300.
                if (l.right() > at.left() || at.left() - l.right() > 20 || l.center().y() < at.top()
                    || l.center().y() > at.bottom())
                    continue;
                nearest = label;
            }
            ASSERT_NE(nearest, nullptr);
            EXPECT_EQ(nearest->text(), QString::fromUtf8(p.label));
            EXPECT_EQ(nearest->buddy(), picker);
        }
    }
}

TEST_F(RibbonFrame, BuildsEveryTabWithItsControls)
{
    CPloverApp app;
    app.m_bRightSendSms = app.m_bRightCustomerAdmin = app.m_bRightRiderAdmin = app.m_bRightSettlement = true;
    app.m_bRightExcel = true;
    app.m_nCompanyCode = 1000;
    app.m_company.m_nCenterCode = 1000;
    // Set before the frame is built, since the row height combo takes its selection from it at
    // that time and then shows 24.
    app.m_nColHeight = 24;
    CMainFrame frame(app);
    CRibbonHost* ribbon = frame.RibbonBar();
    ASSERT_TRUE(frame.IsCreated());
    ASSERT_EQ(ribbon->TabIds(), (QList<int>{188, 268, 272, 265, 271, 269, 263, 267, 1436}));
    EXPECT_EQ(ribbon->TabColor(265), 3);
    EXPECT_EQ(ribbon->TabColor(269), 6);
    // Every control of the model stands in its tab, of its kind.
    for (const CRibbonTabSpec& tab : frame.RibbonSpec().tabs)
        for (int id : tab.ControlIds())
            EXPECT_NE(ribbon->Control(tab.id, id), nullptr) << tab.id << " " << id;
    EXPECT_EQ(ribbon->GroupCaptions(268),
              (QStringList{"신규오더", "상태별 보기", "조  회", "빠른 검색", "작 업", "기타 작업", " 화면 설정"}));

    auto* rows = ribbon->ControlAs<QComboBox>(640);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->currentText(), "24");
    auto* vehicle = ribbon->ControlAs<QComboBox>(607);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->currentIndex(), 0);
    EXPECT_EQ(vehicle->count(), 7);
    // Controls lists the widgets that share an id over the tabs, and this is the second one.
    // Calling value instead of indexing gives null when the list is too short, so the assertion
    // below fails cleanly.
    auto* party = ribbon->Controls(152).value(1);
    ASSERT_NE(qobject_cast<QComboBox*>(party), nullptr);
    EXPECT_EQ(qobject_cast<QComboBox*>(party)->currentText(), "회사");
    EXPECT_EQ(ribbon->ControlAs<QLineEdit>(927)->placeholderText(), "출발지");
    EXPECT_NE(ribbon->ControlAs<QCheckBox>(542), nullptr);
    // Each tab with a date range has its own pair of pickers.
    QList<QWidget*> from = ribbon->Controls(700);
    EXPECT_EQ(from.size(), 6);
    auto* picker = qobject_cast<QDateTimeEdit*>(from.value(0));
    ASSERT_NE(picker, nullptr);
    // The date alone, and room for all of it.
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(picker->height(), 22);
    EXPECT_GE(picker->width(), 110);
    // A width below the size hint could cut off part of the date, whatever font is in use, so the
    // fixed minimum of 110 is not enough alone.
    EXPECT_GE(picker->width(), picker->sizeHint().width());
    EXPECT_EQ(picker->date(), QDate::currentDate());
    // The settlement combo stands in the riders and the settlement tabs.
    EXPECT_NE(ribbon->Control(271, 672), ribbon->Control(269, 672));

    // A button without its window yet is there, disabled.
    auto* fares = ribbon->ControlAs<QToolButton>(691);
    ASSERT_NE(fares, nullptr);
    ASSERT_NE(fares->defaultAction(), nullptr);
    EXPECT_FALSE(fares->defaultAction()->isEnabled());
    // The action carries the command id as its data, even while it is disabled.
    EXPECT_EQ(fares->defaultAction()->data().toInt(), 691);
    // One whose window exists works.
    auto* pda = ribbon->ControlAs<QToolButton>(190);
    ASSERT_NE(pda, nullptr);
    EXPECT_TRUE(pda->defaultAction()->isEnabled());
    // The system button's file menu.
    ASSERT_NE(ribbon->SystemButton()->menu(), nullptr);
    EXPECT_EQ(ribbon->SystemButton()->text(), "파일(&F)");
    // The menu has as many actions as the model has file menu entries, the 21 counted in the
    // layout test.
    EXPECT_EQ(ribbon->SystemButton()->menu()->actions().size(), 21);
}

TEST_F(RibbonFrame, QuickAccessBarAndItsReset)
{
    // No rights are set, and the bar still holds the same six controls as the model's quickAccess
    // list.
    CPloverApp app;
    CMainFrame frame(app);
    CRibbonHost* ribbon = frame.RibbonBar();
    EXPECT_EQ(ribbon->QuickAccessIds(), (QList<int>{57664, 175, 927, 826, 786, 903}));
    // The frame is never shown, so isVisible would be false for each control. isHidden reads the
    // control's own flag and works without a shown window.
    EXPECT_TRUE(ribbon->QuickAccessControl(57664)->isHidden());
    // The bar's edits and the board tab's edits show the same text.
    auto* quick = qobject_cast<QLineEdit*>(ribbon->QuickAccessControl(927));
    ASSERT_NE(quick, nullptr);
    // The text is carried both ways: from the bar to the tab for 927, and from the tab to the bar
    // for 826.
    quick->setText(QStringLiteral("강남"));
    EXPECT_EQ(ribbon->ControlAs<QLineEdit>(927)->text(), "강남");
    ribbon->ControlAs<QLineEdit>(826)->setText(QStringLiteral("역삼"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(ribbon->QuickAccessControl(826))->text(), "역삼");

    // Both controls are put into the opposite of their initial state, so the reset has to hide one
    // and show the other.
    ribbon->QuickAccessControl(57664)->show();
    ribbon->QuickAccessControl(903)->hide();
    ribbon->ResetQuickAccess();
    EXPECT_TRUE(ribbon->QuickAccessControl(57664)->isHidden());
    EXPECT_FALSE(ribbon->QuickAccessControl(903)->isHidden());
}

TEST_F(RibbonFrame, ColourPickersReportToTheBoard)
{
    CPloverApp app;
    CMainFrame frame(app);
    PickBoard board;
    // The board is the third argument and must be registered before a pick, as the frame passes
    // picks on to it.
    frame.SetViewHome(nullptr, nullptr, &board);
    auto* picker = frame.RibbonBar()->ControlAs<CGalleryPopupButton>(120);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->size(), QSize(38, 25));
    EXPECT_EQ(picker->Gallery()->size(), QSize(171, 145));
    EXPECT_EQ(picker->Gallery()->objectName(), "174");
    // The lowest byte is red: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. Read as RRGGBB,
    // the same number would swap red and blue.
    emit picker->Gallery()->itemClicked(0x00FF8040); // 0x00BBGGRR
    ASSERT_EQ(board.picks.size(), 1);
    EXPECT_EQ(board.picks[0].first, 120);
    EXPECT_EQ(board.picks[0].second, QColor(0x40, 0x80, 0xFF));
}

} // namespace
