/*
 * Drives a report grid through mouse, key and context menu events, header menu commands and model
 * calls, and checks the notices, selection, clipboard, row order and column state that result. The
 * fixture fills the grid with three records and logs the row signals into one list that the tests
 * read. Records and columns are compared by pointer, so a test can follow them through sorting,
 * grouping and moving. After grouping or hiding a column directly, the tests call Populate before
 * they click on rows; menu commands and header clicks show their effect without it.
 */
#include "platform/CReportColumn.h"
#include "platform/CReportColumnChooser.h"
#include "platform/CReportControl.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// One logged row signal. The pointers are borrowed from the grid and used to tell which record and
// column were meant.
struct Notice {
    QString kind;
    CReportRecord* record;
    CReportColumn* column;
};

// Rows start out of order in both name and amount, so a sort in either direction can be told from
// insertion order.
class ReportControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests click at pixel positions taken from the layout, so the grid needs a fixed size
        // and has to be shown.
        grid.resize(500, 300);
        grid.AddColumn(new CReportColumn(0, "이름", 100));
        grid.AddColumn(new CReportColumn(1, "금액", 80));
        grid.AddColumn(new CReportColumn(2, "메모", 80, true, -1, false)); // not sortable
        // As text the amounts would sort 100, 30, 9; as numbers they sort 9, 30, 100, so the sort
        // tests can tell the two apart.
        for (auto [name, amount] : {std::pair{"다", 30}, std::pair{"가", 100}, std::pair{"나", 9}}) {
            auto* r = new CReportRecord;
            r->AddItem(new CReportRecordItemText(name));
            r->AddItem(new CReportRecordItemNumber(amount));
            r->AddItem(new CReportRecordItemText("m"));
            // Kept in insertion order: records[0] has 30, records[1] has 100 and records[2] has 9,
            // whatever order the grid shows later.
            records.push_back(grid.AddRecord(r));
        }
        grid.Populate();
        grid.show();
        QObject::connect(&grid, &CReportControl::rowClicked,
                         [this](CReportRecord* r, CReportColumn* c) { notices.push_back({"click", r, c}); });
        QObject::connect(&grid, &CReportControl::rowDblClicked,
                         [this](CReportRecord* r, CReportColumn* c) { notices.push_back({"dbl", r, c}); });
        QObject::connect(&grid, &CReportControl::rowRClicked, [this](CReportRecord* r, CReportColumn* c, QPoint) {
            notices.push_back({"right", r, c});
        });
    }
    // The rectangle is in viewport coordinates, so events at this point must be sent to the
    // viewport and not to the view. For a record inside a group, parent must be the index of the
    // group row.
    QPoint CellCenter(int row, int column, const QModelIndex& parent = QModelIndex())
    {
        return grid.GetView()->visualRect(grid.GetModel()->index(row, column, parent)).center();
    }
    // Reads the order from the model's shown records, so it tells the result of a sort without
    // looking at pixels.
    QStringList Names()
    {
        QStringList out;
        for (CReportRecord* r : grid.GetModel()->GetShownRecords())
            out << r->GetItem(0)->GetCaption(nullptr);
        return out;
    }
    // Looks a column up by its item index, which stays the same when the column is moved or
    // hidden, while its position may change.
    CReportColumn* Column(int itemIndex) { return grid.GetModel()->FindColumn(itemIndex); }

    CReportControl grid;
    std::vector<CReportRecord*> records;
    std::vector<Notice> notices;
};

TEST_F(ReportControlTest, ClickDoubleClickAndRightClickNoticesCarryRecordAndColumn)
{
    QWidget* vp = grid.GetView()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, CellCenter(1, 1));
    QTest::mouseClick(vp, Qt::LeftButton, {}, CellCenter(2, 0)); // a double click starts with a click
    QTest::mouseDClick(vp, Qt::LeftButton, {}, CellCenter(2, 0));
    // The first position picks the cell, in viewport coordinates; the second is the same point on
    // the screen.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, CellCenter(0, 2), vp->mapToGlobal(CellCenter(0, 2)));
    QApplication::sendEvent(vp, &menuEvent);

    // The count is a lower bound, since a double click may report clicks of its own. For that
    // reason the double click is searched for, and just the first and last notices are taken by
    // position.
    ASSERT_GE(notices.size(), 3u);
    EXPECT_EQ(notices.front().kind, "click");
    EXPECT_EQ(notices.front().record, records[1]);
    EXPECT_EQ(notices.front().column, Column(1));
    auto dbl = std::find_if(notices.begin(), notices.end(), [](const Notice& n) { return n.kind == "dbl"; });
    ASSERT_NE(dbl, notices.end());
    EXPECT_EQ(dbl->record, records[2]);
    EXPECT_EQ(dbl->column, Column(0));
    EXPECT_EQ(notices.back().kind, "right");
    EXPECT_EQ(notices.back().record, records[0]);
    EXPECT_EQ(notices.back().column, Column(2));
    EXPECT_EQ(grid.GetFocusedRecord(), records[0]); // right click focuses an unselected row
}

TEST_F(ReportControlTest, SingleAndMultipleSelection)
{
    QWidget* vp = grid.GetView()->viewport();
    int changes = 0;
    QObject::connect(&grid, &CReportControl::selectionChanged, [&] { ++changes; });
    QTest::mouseClick(vp, Qt::LeftButton, {}, CellCenter(0, 0));
    // In single selection Ctrl does not extend the selection: row 2 replaces row 0.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, CellCenter(2, 0));
    EXPECT_EQ(grid.GetSelectedRecords(), std::vector<CReportRecord*>({records[2]}));
    EXPECT_GE(changes, 2);

    grid.SetMultipleSelection(true);
    QTest::mouseClick(vp, Qt::LeftButton, {}, CellCenter(2, 0));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, CellCenter(0, 0));
    // The selection is listed in row order, not in click order: row 2 was clicked first but comes
    // last. Focus is on row 0, the last one clicked.
    EXPECT_EQ(grid.GetSelectedRecords(), std::vector<CReportRecord*>({records[0], records[2]}));
    EXPECT_EQ(grid.GetFocusedRecord(), records[0]);

    // Moving the focus from code replaces the selection even in multiple mode, so rows 0 and 2
    // give way to row 1.
    grid.SetFocusedRecord(records[1]);
    EXPECT_EQ(grid.GetSelectedRecords(), std::vector<CReportRecord*>({records[1]}));
}

TEST_F(ReportControlTest, GroupRowsAreIgnoredByClicks)
{
    // Each memo is "m", so grouping by it gives a single group row with all three records below
    // it.
    grid.GetModel()->AddGroupColumn(Column(2));
    grid.Populate();
    QTest::mouseClick(grid.GetView()->viewport(), Qt::LeftButton, {}, CellCenter(0, 0));
    EXPECT_TRUE(notices.empty());
    // Without a sort the group keeps insertion order, so its row 1 is records[1]. The earlier
    // click on the group row left no notice, which makes this one the first.
    QTest::mouseClick(grid.GetView()->viewport(), Qt::LeftButton, {},
                      CellCenter(1, 0, grid.GetModel()->index(0, 0)));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].record, records[1]);
    EXPECT_TRUE(grid.GetView()->isFirstColumnSpanned(0, QModelIndex()));
}

TEST_F(ReportControlTest, GroupBoxButtonsUngroup)
{
    CReportHeaderMenu(&grid, Column(2)).Execute(CReportHeaderMenu::ID_GROUP_BY_THIS);
    // An object released with deleteLater stays a child of its parent until this event is
    // delivered. Without the flush, a button already given up could still be found and counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QPushButton*> buttons = grid.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "메모");
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(grid.GetModel()->GetGroupColumnCount(), 0);
    // The three records are top-level rows again, where the grouped grid had one group row.
    EXPECT_EQ(grid.GetModel()->rowCount(), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(grid.findChildren<QPushButton*>().isEmpty());

    grid.SetMultipleSelection(true);
    grid.SelectAll();
    EXPECT_EQ(grid.GetSelectedRecords().size(), 3u);
}

TEST_F(ReportControlTest, CopyPutsSelectedRowsOnTheClipboard)
{
    grid.SetMultipleSelection(true);
    // A hidden column is left out of the copied text, so each line has two fields instead of
    // three.
    Column(2)->SetVisible(false);
    grid.Populate();
    QWidget* vp = grid.GetView()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, CellCenter(2, 0));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, CellCenter(0, 0));
    QTest::keyClick(grid.GetView(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // Lines follow row order although row 2 was clicked first. Tabs part the fields, and a newline
    // ends each line, the last one too.
    EXPECT_EQ(mime->text(), "다\t30\n나\t9\n");
    // The same copy also carries the rows in the control's own format, from which records are
    // built again.
    auto rows = CReportModel::ReadRecords(mime->data(CReportControl::RowsMimeType()));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->GetItem(1)->GetCaption(nullptr), "9");
}

TEST_F(ReportControlTest, HeaderClicksSortAndReverse)
{
    QHeaderView* header = grid.GetView()->header();
    // The click point is found from the section's position; the 5 pixels put it inside the section
    // and off its left edge.
    const QPoint amount(header->sectionViewportPosition(1) + 5, header->height() / 2);
    // The first click sorts ascending by number, 9, 30, 100; the second click on the same header
    // turns that around.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    EXPECT_EQ(Names(), QStringList({"나", "다", "가"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    EXPECT_EQ(Names(), QStringList({"가", "다", "나"}));
    const QPoint memo(header->sectionViewportPosition(2) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, memo); // not sortable
    EXPECT_EQ(Names(), QStringList({"가", "다", "나"}));
}

TEST_F(ReportControlTest, HeaderMenuCommands)
{
    CReportModel* model = grid.GetModel();
    // Execute runs a command without opening a menu. A new menu object is made for each command,
    // so a change must be kept in the grid, model or column to last.
    CReportHeaderMenu(&grid, Column(1)).Execute(CReportHeaderMenu::ID_SORT_DESC);
    EXPECT_EQ(Names(), QStringList({"가", "다", "나"}));
    CReportHeaderMenu(&grid, Column(2)).Execute(CReportHeaderMenu::ID_SORT_ASC); // not sortable
    // The refused sort must not clear the one before it: the amount column is still the sort
    // column.
    EXPECT_EQ(model->GetSortColumn(0), Column(1));

    // "정렬 없음" clears the order without repopulating.
    CReportHeaderMenu(&grid, Column(1)).Execute(CReportHeaderMenu::ID_SORT_NONE);
    EXPECT_EQ(model->GetSortColumnCount(), 0);
    EXPECT_EQ(Names(), QStringList({"가", "다", "나"}));

    // Ids without an action change nothing.
    const QByteArray before = model->SaveState();
    for (int id : {int(CReportHeaderMenu::ID_COLUMN_CHOOSER), int(CReportHeaderMenu::ID_SORT_BY_BASE),
                   int(CReportHeaderMenu::ID_SORT_BY_BASE) + 3, 0})
        CReportHeaderMenu(&grid, Column(0)).Execute(id);
    // The saved layout holds column, sort and group settings together, so one comparison of the
    // bytes covers them.
    EXPECT_EQ(model->SaveState(), before);

    CReportHeaderMenu(&grid, Column(2)).Execute(CReportHeaderMenu::ID_GROUP_BY_THIS);
    EXPECT_TRUE(model->IsGroupColumn(Column(2)));
    // Grouping by a column also opens the group box, so the ID_GROUP_BOX command further down
    // closes it.
    EXPECT_TRUE(model->IsGroupBoxVisible());
    EXPECT_EQ(model->rowCount(), 1);
    CReportHeaderMenu(&grid, Column(2)).Execute(CReportHeaderMenu::ID_GROUP_BY_THIS); // already grouped
    EXPECT_EQ(model->GetGroupColumnCount(), 1);
    CReportHeaderMenu(&grid, Column(2)).Execute(CReportHeaderMenu::ID_GROUP_BOX);
    EXPECT_FALSE(model->IsGroupBoxVisible());
    // While this is on, the group command has no effect, even for a column that is not grouped
    // yet.
    model->SetItemsInGroups(true);
    CReportHeaderMenu(&grid, Column(0)).Execute(CReportHeaderMenu::ID_GROUP_BY_THIS); // disabled
    EXPECT_FALSE(model->IsGroupColumn(Column(0)));

    CReportHeaderMenu(&grid, Column(0)).Execute(CReportHeaderMenu::ID_HIDE_COLUMN);
    EXPECT_FALSE(Column(0)->IsVisible());
    // columnCount leaves hidden columns out but still counts the grouped one: three columns less
    // the name column makes 2.
    EXPECT_EQ(model->columnCount(), 2);
    // The id alone says which column to show, the base plus 0 for the name column; the menu itself
    // belongs to column 1.
    CReportHeaderMenu(&grid, Column(1)).Execute(CReportHeaderMenu::ID_SHOW_COLUMN_BASE + 0);
    EXPECT_TRUE(Column(0)->IsVisible());

    struct Align { int id; int expected; };
    Column(1)->SetAlignment(CReportColumn::AlignCenter | CReportColumn::IconLeft);
    // Text and icon alignment are two parts of one value, and each command replaces its own part
    // and keeps the other. The cases build on one another, so their order matters: from centered
    // text with a left icon, ID_TEXT_RIGHT changes the text, then ID_ICON_RIGHT changes the icon
    // and leaves the text right.
    const Align aligns[] = {
        {CReportHeaderMenu::ID_TEXT_RIGHT, CReportColumn::AlignRight | CReportColumn::IconLeft},
        {CReportHeaderMenu::ID_ICON_RIGHT, CReportColumn::AlignRight | CReportColumn::IconRight},
        {CReportHeaderMenu::ID_ICON_CENTER, CReportColumn::AlignRight | CReportColumn::IconCenter},
        {CReportHeaderMenu::ID_TEXT_LEFT, CReportColumn::AlignLeft | CReportColumn::IconCenter},
        {CReportHeaderMenu::ID_TEXT_CENTER, CReportColumn::AlignCenter | CReportColumn::IconCenter},
    };
    for (const Align& a : aligns) {
        CReportHeaderMenu(&grid, Column(1)).Execute(a.id);
        EXPECT_EQ(Column(1)->GetAlignment(), a.expected) << a.id;
    }
}

TEST_F(ReportControlTest, HeaderMenuListsColumnsAndStates)
{
    Column(2)->SetVisible(false);
    grid.GetModel()->ShowGroupBox(true);
    QMenu menu;
    CReportHeaderMenu(&grid, Column(1)).Build(&menu);
    QStringList top;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            top << a->text();
    EXPECT_EQ(top, QStringList({"항목 보기", "정렬기준", "오름차순 정렬", "내림차순 정렬", "정렬 없음", "현재열로 묶기",
                                "박스로 묶기", "컬럼 숨기기", "컬럼 선택", "정렬", "자동맞춤"}));
    QMenu* show = menu.actions()[0]->menu();
    ASSERT_EQ(show->actions().size(), 3);
    EXPECT_TRUE(show->actions()[0]->isChecked());
    // A hidden column stays in the list, unchecked, so that it can be shown again from here.
    EXPECT_FALSE(show->actions()[2]->isChecked());
    EXPECT_EQ(show->actions()[2]->data().toInt(), 10502);
    QMenu* sortBy = menu.actions()[1]->menu();
    EXPECT_EQ(sortBy->actions().size(), 4); // two shown columns, separator, "그룹별 보기"
    EXPECT_EQ(sortBy->actions().back()->data().toInt(), 10103);
    const QList<QAction*> actions = menu.actions();
    auto groupBox = std::find_if(actions.begin(), actions.end(),
                                 [](QAction* a) { return a->data().toInt() == 10005; });
    ASSERT_NE(groupBox, actions.end());
    EXPECT_TRUE((*groupBox)->isChecked());
}

TEST_F(ReportControlTest, ChooserAndHeaderChangesReachTheColumns)
{
    grid.ShowFieldChooser();
    QListWidget* list = grid.GetFieldChooser()->GetList();
    ASSERT_EQ(list->count(), 3);
    // The check box works at once, in both directions, without a call to Populate.
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Column(1)->IsVisible());
    EXPECT_EQ(grid.GetModel()->columnCount(), 2);
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(Column(1)->IsVisible());

    grid.GetView()->header()->resizeSection(1, 140);
    EXPECT_EQ(Column(1)->GetWidth(), 140);
    grid.Populate();
    // Populate must keep the width set in the header and not go back to the 80 the column was made
    // with.
    EXPECT_EQ(grid.GetView()->header()->sectionSize(1), 140);

    // A column dragged in the header moves in the model.
    grid.GetView()->header()->moveSection(2, 0);
    // Events are processed before the checks, so that work queued by the move is done by then.
    QApplication::processEvents();
    EXPECT_EQ(grid.GetModel()->GetColumn(0), Column(2));
    // The model itself is reordered, not just the header's view of it: its column 0 is now the
    // memo column.
    EXPECT_EQ(grid.GetModel()->headerData(0, Qt::Horizontal).toString(), "메모");
}

} // namespace
