// The customer page kinds, offscreen: the column set of each kind, the
// layouts kept in the profile per page, the header's auto sizing and the
// shared column-header menu on every page's grid.
#include "CustomerSectionFixture.h"
#include "MenuProbe.h"
#include "customers/CTabCustomerReport.h"

#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemText.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr int L = CReportColumn::AlignLeft;
constexpr int M = CReportColumn::AlignCenter;
constexpr int R = CReportColumn::AlignRight;
// Two flags joined, because the test compares the alignment as one number. Page 163 uses it for
// the columns 회사, 배차해피콜X and 완료해피콜X.
constexpr int I = CReportColumn::AlignCenter | CReportColumn::IconCenter;

// The expected layout of one page. captions, widths and alignments run in parallel with one entry
// per column, whereas hidden and draggable list column indexes; an index missing there means
// shown, or not draggable.
struct KindCase {
    int page;
    QStringList captions;
    QList<int> widths;
    QList<int> alignments;
    QList<int> hidden;
    QList<int> draggable;
    bool groupBox;
};

// Both ends are included: Range(0, 5) gives the six indexes 0 to 5. With from above to, the list
// is empty.
QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

QList<int> Repeat(int value, int count) { return QList<int>(count, value); }

QList<KindCase> KindCases()
{
    QStringList weekday{"소속회사", "고객명", "전화번호", "구분", "그룹명", "총합계"};
    QList<int> weekdayWidths{70, 80, 120, 40, 90, 45};
    // Each day adds a count and a percentage column, and captions and widths must grow together.
    // Six fixed columns plus 7 x 2 make 20, which the 2 + 18 alignments of page 231 have to match.
    for (const char* d : {"일", "월", "화", "수", "목", "금", "토"}) {
        weekday << QString::fromUtf8(d) + "(건수)" << QString::fromUtf8(d) + "(%)";
        weekdayWidths << 55 << 40;
    }
    QStringList hour{"소속회사", "고객명", "전화번호", "구분", "그룹명", "총합계"};
    QList<int> hourWidths{65, 70, 110, 40, 90, 45};
    // Eleven slots of two columns after the six fixed ones make 28, matching 2 + 26 alignments.
    // The heading % repeats, so these columns can be told apart by index but not by caption.
    for (const char* h : {"~09", "09", "10", "11", "12", "13", "14", "15", "16", "17", "18~"}) {
        hour << QString::fromUtf8(h) << "%";
        hourWidths << 40 << 25;
    }
    return {
        {163,
         {"ID", "거래처", "부서명", "고객명", "전화번호", "담당자", "결제", "회사", "기준동", "주소", "완료건", "적립금",
          "배차해피콜X", "완료해피콜X", "최초이용", "최근이용", "메모", "휴대폰", "인터넷ID/PW", "영업"},
         {40, 60, 80, 80, 83, 60, 45, 45, 55, 100, 50, 60, 60, 60, 80, 80, 100, 83, 100, 80},
         {M, M, L, M, R, L, M, I, R, L, R, R, I, I, R, R, L, R, M, M},
         {8, 9},
         Range(0, 19),
         false},
        {168, {"고객명", "고객전화번호", "작성자", "메모", "작성날짜", "읽음"}, {70, 130, 70, 200, 80, 40},
         {M, M, M, M, R, M}, {}, Range(0, 5), false},
        {227, {"번호", "접수회사", "고객명", "그룹", "고객부서", "담당자", "동명", "주소", "전화번호", "건수", "금액"},
         {35, 80, 80, 80, 80, 80, 60, 140, 90, 50, 70}, Repeat(L, 9) + QList<int>{R, R}, {}, {}, true},
        {228,
         {"거래처명", "대표자", "담당자", "전화번호", "팩스번호", "사업자번호", "할인구분", "할인금액(%)", "할인기준(원)",
          "거래구분", "업태", "종목", "동명", "마일리지", "주소", "상세주소", "메모", "적요", "등록일", "등록자",
          "쿠폰형태", "퀵(쿠폰)", "퀵(금액)", "DC(형태)", "DC(원/%)", "화물(쿠폰)", "화물(금액)", "DC(형태)",
          "DC(원/%)", "세적용", "거리요금", "ID"},
         {80, 70, 70, 100, 100, 100, 50, 50, 50, 40, 50, 50, 70, 40, 100, 100,
          100, 100, 60, 50, 60, 60, 60, 30, 60, 60, 60, 30, 60, 60, 60, 60},
         Repeat(L, 32), {23, 27, 31}, {23, 27}, true},
        {231, weekday, weekdayWidths, QList<int>{L, L} + Repeat(M, 18), {}, {}, true},
        {230, hour, hourWidths, QList<int>{L, L} + Repeat(M, 26), {}, {}, true},
    };
}

TEST_F(CustomerSection, EachKindBuildsItsColumnSet)
{
    CViewCustomer* view = Show();
    ASSERT_TRUE(view);
    for (const KindCase& k : KindCases()) {
        SCOPED_TRACE(k.page);
        CTabCustomer* page = Page(view, k.page);
        ASSERT_TRUE(page);
        CReportControl* grid = page->GetReportCtrl();
        CReportModel* model = grid->GetModel();
        // These three checks protect the loop below, which reads every parallel list with the
        // model's column number. A failed one ends the whole test, not just this page.
        ASSERT_EQ(model->GetColumnCount(), k.captions.size());
        ASSERT_EQ(k.widths.size(), k.captions.size());
        ASSERT_EQ(k.alignments.size(), k.captions.size());
        const auto& visible = model->GetVisibleColumns();
        for (int i = 0; i < model->GetColumnCount(); ++i) {
            const CReportColumn* col = model->GetColumn(i);
            // No layout has been saved yet, so a column's position and its item index agree and i
            // can stand for both.
            EXPECT_EQ(col->GetItemIndex(), i);
            EXPECT_EQ(col->GetCaption(), k.captions[i]) << i;
            // Built at its kind's width; a shown column narrower than its
            // heading is widened to it when the grid fills.
            // A hidden column keeps at least its built width (it may have
            // been widened while shown).
            const auto at = std::find(visible.begin(), visible.end(), col);
            if (at == visible.end()) {
                EXPECT_GE(col->GetWidth(), k.widths[i]) << i;
            } else {
                // HeadingWidth takes a position among the shown columns, hence the distance from
                // begin. On page 163 the column 메모 has index 16 but shown position 14, because 8
                // and 9 before it are hidden.
                EXPECT_EQ(col->GetWidth(), std::max(k.widths[i], grid->HeadingWidth(int(at - visible.begin())))) << i;
            }
            EXPECT_EQ(col->GetAlignment(), k.alignments[i]) << i;
            EXPECT_EQ(col->IsVisible(), !k.hidden.contains(i)) << i;
            EXPECT_EQ(col->IsAllowDrag(), k.draggable.contains(i)) << i;
            EXPECT_TRUE(col->IsSortable()) << i;
            EXPECT_TRUE(col->IsAutoSize()) << i;
        }
        EXPECT_EQ(model->IsGroupBoxVisible(), k.groupBox);
        // For example 20 - 2 = 18 shown columns on page 163 and 32 - 3 = 29 on page 228.
        EXPECT_EQ(int(model->GetVisibleColumns().size()), k.captions.size() - k.hidden.size());
        EXPECT_EQ(model->GetImage(5).isNull(), false);
    }
}

TEST_F(CustomerSection, AnotherIdGivesAnEmptyGridThatKeepsNoLayout)
{
    {
        // The page has a scope of its own, so its destructor has run before the profile is
        // checked; a layout written on closing would be found too.
        CTabCustomer page(app, frame.get(), 999);
        page.OnInitialUpdate();
        EXPECT_EQ(page.GetReportCtrl()->GetModel()->GetColumnCount(), 0);
        EXPECT_FALSE(page.GetReportCtrl()->GetModel()->IsGroupBoxVisible());
    }
    // Two entry names that known pages save under, and the unknown id itself, so neither borrowing
    // another page's entry nor making one from the id goes unnoticed.
    for (const char* entry : {"State", "CUSTOMERBIZ", "999"})
        EXPECT_FALSE(CProfile::HasEntry(QStringLiteral("CTabCustomer"), QString::fromLatin1(entry))) << entry;
}

// What the operator changes on each page, then the program closed and started again.
TEST_F(CustomerSection, LayoutsComeBackPerPageFromTheProfile)
{
    CViewCustomer* view = Show();
    ASSERT_TRUE(view);
    // Looks the page up again on each call, because a model pointer kept from before MakeFrame
    // would dangle.
    auto model = [this](CSectionView* v, int pageId) { return Page(v, pageId)->GetReportCtrl()->GetModel(); };
    // Runs a menu command directly, without a pop-up. column is a current position, not an item
    // index, so what it means changes once a column has been moved.
    auto run = [&](CSectionView* v, int pageId, int column, int id) {
        CReportControl* grid = Page(v, pageId)->GetReportCtrl();
        CReportHeaderMenu(grid, grid->GetModel()->GetColumn(column)).Execute(id);
    };
    // 163: "기준동" shown again through the menu, "부서명" hidden, "메모" first.
    run(view, 163, 0, CReportHeaderMenu::ID_SHOW_COLUMN_BASE + 8);
    // Done before the move below, while position 2 is still 부서명.
    run(view, 163, 2, CReportHeaderMenu::ID_HIDE_COLUMN);
    // Puts item 16 in front and pushes ID from position 0 to 1. From here on GetColumn counts the
    // new positions, while FindColumn(2) still finds 부서명 by its item index.
    model(view, 163)->MoveColumn(16, 0);
    model(view, 163)->GetColumn(1)->SetWidth(77); // "ID", now second
    // 228: "대표자" hidden.
    run(view, 228, 1, CReportHeaderMenu::ID_HIDE_COLUMN);
    // 227 and 168 start from their tables whatever the operator did.
    run(view, 227, 1, CReportHeaderMenu::ID_HIDE_COLUMN);
    run(view, 168, 0, CReportHeaderMenu::ID_HIDE_COLUMN);

    // view points to a destroyed section from here until Show sets it again.
    MakeFrame(); // the old frame and its section are gone
    EXPECT_FALSE(CProfile::GetProfileBinary(QStringLiteral("CTabCustomer"), QStringLiteral("State")).isEmpty());
    EXPECT_FALSE(CProfile::GetProfileBinary(QStringLiteral("CTabCustomer"), QStringLiteral("CUSTOMERBIZ")).isEmpty());
    view = Show();
    ASSERT_TRUE(view);

    CReportModel* search = model(view, 163);
    EXPECT_EQ(search->GetColumn(0)->GetCaption(), QStringLiteral("메모"));
    EXPECT_EQ(search->GetColumn(1)->GetWidth(), 77);
    // Item 8 was hidden in its table and then shown, 9 was hidden and left alone, and 2 was shown
    // and then hidden. Columns rebuilt from the table alone would fail on 8 and 2.
    EXPECT_TRUE(search->FindColumn(8)->IsVisible());
    EXPECT_FALSE(search->FindColumn(9)->IsVisible());
    EXPECT_FALSE(search->FindColumn(2)->IsVisible());

    // Each page holds only its own changes.
    CReportModel* biz = model(view, 228);
    // Item 1 was hidden by the operator, 2 was left shown, and 23 is hidden by the page's own
    // table, which the restored layout must not undo.
    EXPECT_FALSE(biz->FindColumn(1)->IsVisible());
    EXPECT_TRUE(biz->FindColumn(2)->IsVisible());
    EXPECT_FALSE(biz->FindColumn(23)->IsVisible());
    EXPECT_EQ(biz->GetColumn(0)->GetCaption(), QStringLiteral("거래처명"));
    // The first two were hidden before the restart and are back, since those pages keep no layout.
    // Page 231 was never touched; its column 2 would be missing if the layout of page 163 had
    // reached it.
    EXPECT_TRUE(model(view, 227)->FindColumn(1)->IsVisible());
    EXPECT_TRUE(model(view, 168)->FindColumn(0)->IsVisible());
    EXPECT_TRUE(model(view, 231)->FindColumn(2)->IsVisible());
}

TEST_F(CustomerSection, AnUnreadableLayoutLeavesTheColumnsAsBuilt)
{
    // Written before Show, so the entry is there when the pages are built. The length 9 counts two
    // control bytes and seven letters, without the closing zero.
    CProfile::WriteProfileBinary(QStringLiteral("CTabCustomer"), QStringLiteral("State"), QByteArray("\x01\x02garbage", 9));
    CViewCustomer* view = Show();
    ASSERT_TRUE(view);
    CReportModel* search = Page(view, 163)->GetReportCtrl()->GetModel();
    ASSERT_EQ(search->GetColumnCount(), 20);
    // Order, a hidden column and a shown column are checked separately, so a layout applied in
    // part would be noticed.
    EXPECT_EQ(search->GetColumn(0)->GetCaption(), QStringLiteral("ID"));
    EXPECT_FALSE(search->FindColumn(8)->IsVisible());
    EXPECT_TRUE(search->FindColumn(2)->IsVisible());
}

TEST_F(CustomerSection, AutoWidthFitsTheColumnsToThePage)
{
    for (int autoWidth : {0, 1}) {
        SCOPED_TRACE(autoWidth);
        // Set before MakeFrame, so that the frame and its pages are built under this setting.
        app.m_nAutoWidth = autoWidth;
        MakeFrame();
        frame->resize(1000, 700);
        frame->show();
        CViewCustomer* view = Show();
        ASSERT_TRUE(view);
        for (int pageId : {163, 227}) {
            view->SelectPage(pageId);
            // Lets pending layout events run, as the section sizes and the viewport width are read
            // next.
            QApplication::processEvents();
            CReportControl* grid = Page(view, pageId)->GetReportCtrl();
            QHeaderView* header = grid->GetView()->header();
            CReportModel* model = grid->GetModel();
            int total = 0;
            for (int c = 0; c < header->count(); ++c) {
                EXPECT_EQ(header->sectionResizeMode(c),
                          autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive) << c;
                if (!autoWidth) {
                    // Header sections stand for shown columns, hence GetVisibleColumn: on page 163
                    // section 8 is item 10, as 8 and 9 are hidden.
                    EXPECT_EQ(header->sectionSize(c), model->GetVisibleColumn(c)->GetWidth()) << c;
                }
                total += header->sectionSize(c);
            }
            if (autoWidth) {
                // Allows one pixel per section, because sharing the viewport's width among them
                // involves rounding.
                EXPECT_NEAR(total, grid->GetView()->viewport()->width(), header->count()) << pageId;
            }
            // A populate keeps the mode.
            grid->Populate();
            EXPECT_EQ(header->sectionResizeMode(0), autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
            // The table widths stay the columns' own.
            EXPECT_EQ(model->GetColumn(0)->GetWidth(), pageId == 163 ? 40 : 35);
        }
        frame->hide();
    }
}

TEST_F(CustomerSection, EveryPageGridOpensTheHeaderMenu)
{
    frame->resize(1000, 700);
    frame->show();
    CViewCustomer* view = Show();
    ASSERT_TRUE(view);
    for (int pageId : view->PageIds()) {
        SCOPED_TRACE(pageId);
        view->SelectPage(pageId);
        QApplication::processEvents();
        // The settlement report pages: their main grid.
        auto* report = qobject_cast<CTabCustomerReport*>(view->FindPage(pageId));
        // Just one side of the choice is evaluated, so the result of Page is not dereferenced for
        // a settlement report page.
        CReportControl* grid = report ? report->m_wndReport : Page(view, pageId)->GetReportCtrl();
        QHeaderView* header = grid->GetView()->header();
        MenuProbe probe;
        probe.Arm();
        // An opened menu holds the emit until the probe has closed it, so opened and top are final
        // on the next line.
        emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        EXPECT_TRUE(probe.opened);
        // The probe leaves separators out, so 11 counts the entries that carry text or a submenu.
        EXPECT_EQ(probe.top.size(), 11);
        EXPECT_EQ(probe.top.value(0), QStringLiteral("항목 보기"));
        QApplication::processEvents(); // the probe's timer, when no menu took it
    }
    // Beside the columns: no menu.
    view->SelectPage(168);
    QApplication::processEvents();
    CReportControl* grid = Page(view, 168)->GetReportCtrl();
    QHeaderView* header = grid->GetView()->header();
    // logicalIndex turns the last visual position into the section number that the position and
    // size calls expect.
    const int last = header->logicalIndex(header->count() - 1);
    const int beyond = header->sectionViewportPosition(last) + header->sectionSize(last) + 20;
    // The free room is a precondition: the built widths of page 168 add up to 590 in a frame 1000
    // wide. Without it the point would miss the header and the test would prove nothing.
    ASSERT_LT(beyond, header->width());
    MenuProbe probe;
    probe.Arm();
    emit header->customContextMenuRequested(QPoint(beyond, header->height() / 2));
    // With no menu running its own event loop, the timer fires here, finds no active pop-up and
    // leaves opened false.
    QApplication::processEvents();
    EXPECT_FALSE(probe.opened);
    frame->hide();
}

TEST_F(CustomerSection, HeaderMenuCasesOnTheSearchPage)
{
    CViewCustomer* view = Show();
    CReportControl* grid = Page(view, 163)->GetReportCtrl();
    CReportModel* model = grid->GetModel();
    for (const char* name : {"가", "다", "나"}) {
        // Each record gets one item per column. Just item 3 differs between the records, so the
        // names alone show a change of order.
        auto* r = new CReportRecord();
        for (int i = 0; i < model->GetColumnCount(); ++i)
            r->AddItem(new CReportRecordItemText(i == 3 ? QString::fromUtf8(name) : QStringLiteral("x")));
        model->AddRecord(r);
    }
    grid->Populate();
    // Reads the shown records rather than the stored ones, so the result follows the sorting.
    auto names = [model] {
        QStringList out;
        for (CReportRecord* r : model->GetShownRecords())
            out << r->GetItem(3)->GetCaption(nullptr);
        return out;
    };
    CReportColumn* name = model->FindColumn(3);

    // "컬럼 선택", the "정렬기준" items and "그룹별 보기" change nothing.
    const QByteArray before = model->SaveState();
    const int count = model->GetColumnCount();
    // 3 is the clicked column, 19 the last of the 20, and count is one past it, so an index
    // without a column is tried as well.
    for (int id : {int(CReportHeaderMenu::ID_COLUMN_CHOOSER), CReportHeaderMenu::ID_SORT_BY_BASE + 3,
                   CReportHeaderMenu::ID_SORT_BY_BASE + 19, CReportHeaderMenu::ID_SORT_BY_BASE + count})
        CReportHeaderMenu(grid, name).Execute(id);
    // The saved bytes catch a change to the columns, the names one to the row order.
    EXPECT_EQ(model->SaveState(), before);
    EXPECT_EQ(names(), (QStringList{"가", "다", "나"}));

    // An unsortable column does not sort.
    name->SetSortable(false);
    CReportHeaderMenu(grid, name).Execute(CReportHeaderMenu::ID_SORT_DESC);
    // The count proves that no sort was set up; a descending sort would have given 다, 나, 가.
    EXPECT_EQ(model->GetSortColumnCount(), 0);
    EXPECT_EQ(names(), (QStringList{"가", "다", "나"}));
    name->SetSortable(true);
    // The same command as before with the flag back on, so it was the flag that held the sort
    // back.
    CReportHeaderMenu(grid, name).Execute(CReportHeaderMenu::ID_SORT_DESC);
    EXPECT_EQ(names(), (QStringList{"다", "나", "가"}));

    // Grouping by a grouped column only shows the box again.
    CReportHeaderMenu(grid, name).Execute(CReportHeaderMenu::ID_GROUP_BY_THIS);
    ASSERT_EQ(model->GetGroupColumnCount(), 1);
    // Page 163 starts without a group box and grouping brings it up, so this toggle hides it. The
    // next ID_GROUP_BY_THIS has to show it again without adding name as a second group column.
    CReportHeaderMenu(grid, name).Execute(CReportHeaderMenu::ID_GROUP_BOX);
    EXPECT_FALSE(model->IsGroupBoxVisible());
    CReportHeaderMenu(grid, name).Execute(CReportHeaderMenu::ID_GROUP_BY_THIS);
    EXPECT_EQ(model->GetGroupColumnCount(), 1);
    EXPECT_EQ(model->GetGroupColumn(0), name);
    EXPECT_TRUE(model->IsGroupBoxVisible());
}

} // namespace
