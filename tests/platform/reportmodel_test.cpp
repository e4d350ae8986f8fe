/*
 * Checks the grid's model without a view: sorting, grouping, filtering, check boxes, pinned and
 * nested rows, saved layouts, and the values it gives to Qt. The tests add columns and records,
 * change settings, and call Populate to build the rows before they read them as Qt indexes or as
 * the list of shown records. Columns are looked up by item index, so the lookups keep working
 * after columns move. The last tests use items alone, for their number and date captions and for
 * writing and reading their properties.
 */
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/CReportPropExchange.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemDateTime.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRow.h"
#include "platform/CReportSortKey.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// A coded item: caption from a table, priorities from the code.
class CodedItem : public CReportRecordItem {
public:
    CodedItem(int code, const QString& caption)
    {
        SetCaption(caption);
        // Groups and sorts read separate priorities, so the code has to be set for both.
        SetGroupPriority(code);
        SetSortPriority(code);
    }
};

// These are item indexes and also the order in which Add appends the items, so the two must be
// changed together.
enum { ColName, ColAmount, ColDate, ColKind, ColCount };

// Grid with a text, a number, a date and a coded column.
class ReportModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.AddColumn(new CReportColumn(ColName, "이름", 80));
        model.AddColumn(new CReportColumn(ColAmount, "금액", 60));
        model.AddColumn(new CReportColumn(ColDate, "일자", 90));
        model.AddColumn(new CReportColumn(ColKind, "구분", 50));
    }
    // Items are appended in the order of the enum, as GetItem finds them by index. Each date gets
    // the same time of day, so records of one date tie on that column.
    CReportRecord* Add(const QString& name, double amount, const QDate& date, int kind, const QString& kindCaption)
    {
        auto* r = new CReportRecord;
        r->AddItem(new CReportRecordItemText(name));
        r->AddItem(new CReportRecordItemNumber(amount));
        r->AddItem(new CReportRecordItemDateTime(QDateTime(date, QTime(9, 0)), "%d/%m/%Y"));
        r->AddItem(new CodedItem(kind, kindCaption));
        return model.AddRecord(r);
    }
    // Takes an item index, not a position, and lists captions in shown order. Group rows and
    // pinned rows do not appear in it.
    QStringList Shown(int column)
    {
        QStringList out;
        for (CReportRecord* r : model.GetShownRecords())
            out << r->GetItem(column)->GetCaption(model.FindColumn(column));
        return out;
    }
    CReportModel model;
};

TEST_F(ReportModelTest, SortsByValueNotByCaptionText)
{
    Add("다", 100, QDate(2026, 1, 2), 2, "A");
    Add("가", 9, QDate(2025, 12, 31), 10, "C");
    Add("나", 10, QDate(2026, 2, 1), 1, "B");

    struct Case { int column; bool ascending; QStringList expected; };
    const Case cases[] = {
        {ColAmount, true, {"9", "10", "100"}},           // text order would be 10, 100, 9
        {ColAmount, false, {"100", "10", "9"}},
        {ColDate, true, {"31/12/2025", "02/01/2026", "01/02/2026"}}, // text order differs
        {ColKind, true, {"B", "A", "C"}},                // by code 1, 2, 10, not by caption
        {ColName, true, {"가", "나", "다"}},
    };
    for (const Case& c : cases) {
        // Setting a sort column replaces the sort of the case before, so the cases do not depend
        // on each other.
        model.SetSortColumn(model.FindColumn(c.column), c.ascending);
        model.Populate();
        EXPECT_EQ(Shown(c.column), c.expected) << "column " << c.column;
    }
}

TEST_F(ReportModelTest, SecondSortColumnBreaksTiesAndClearingKeepsInsertionOrder)
{
    Add("b", 1, QDate(2026, 1, 1), 1, "x");
    Add("a", 2, QDate(2026, 1, 1), 1, "x");
    Add("c", 3, QDate(2026, 1, 1), 0, "y");
    model.SetSortColumn(model.FindColumn(ColKind), true);
    // Kind 0 puts c first. The other two tie on kind 1, and the descending name puts b before a.
    model.AddSortColumn(model.FindColumn(ColName), false);
    model.Populate();
    EXPECT_EQ(Shown(ColName), QStringList({"c", "b", "a"}));
    // Sorting does not reorder the stored records, so without a sort Populate shows them as they
    // were added: b, a, c.
    model.ClearSortOrder();
    model.Populate();
    EXPECT_EQ(Shown(ColName), QStringList({"b", "a", "c"}));
}

TEST_F(ReportModelTest, GroupsByPriorityWithDefaultHeadings)
{
    Add("a", 1, QDate(2026, 1, 1), 3, "소속기사");
    Add("b", 2, QDate(2026, 1, 1), 1, "회사공지");
    Add("c", 3, QDate(2026, 1, 1), 3, "소속기사");
    model.AddGroupColumn(model.FindColumn(ColKind));
    model.SetSortColumn(model.FindColumn(ColAmount), false);
    model.Populate();

    ASSERT_EQ(model.rowCount(), 2);
    QStringList headings;
    for (int i = 0; i < 2; ++i)
        headings << model.data(model.index(i, 0)).toString();
    // Groups follow the group priority, 1 before 3, although a record of kind 3 was added first. A
    // heading is the column's caption and the item's caption with a colon between them.
    EXPECT_EQ(headings, QStringList({"구분: 회사공지", "구분: 소속기사"}));
    const QModelIndex second = model.index(1, 0);
    ASSERT_EQ(model.rowCount(second), 2);
    // The amount sorts descending inside the group, so c with 3 comes before a with 1.
    EXPECT_EQ(model.data(model.index(0, 0, second)).toString(), "c"); // sort inside the group
    EXPECT_EQ(model.data(model.index(1, 0, second)).toString(), "a");
    EXPECT_EQ(model.GetShownRecordCount(), 3);
    EXPECT_EQ(model.GetRowCount(), 5); // 2 groups + 3 records
    EXPECT_TRUE(model.GetRow(0)->IsGroupRow());
}

TEST_F(ReportModelTest, NestedGroupsOpenANewInnerGroupUnderEachOuterGroup)
{
    Add("a", 1, QDate(2026, 1, 1), 1, "K1");
    Add("a", 2, QDate(2026, 1, 1), 2, "K2");
    Add("b", 3, QDate(2026, 1, 1), 1, "K1");
    model.AddGroupColumn(model.FindColumn(ColKind));
    model.AddGroupColumn(model.FindColumn(ColName));
    model.Populate();
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex k1 = model.index(0, 0);
    ASSERT_EQ(model.rowCount(k1), 2);
    // The group column added first is the outer level: kind outside, name inside.
    EXPECT_EQ(model.data(model.index(0, 0, k1)).toString(), "이름: a");
    EXPECT_EQ(model.data(model.index(1, 0, k1)).toString(), "이름: b");
    const QModelIndex k2 = model.index(1, 0);
    ASSERT_EQ(model.rowCount(k2), 1);
    // The name a has a group under each kind, with record 1 under K1 and record 2 under K2. Groups
    // of the same name are not joined across outer groups.
    EXPECT_EQ(model.data(model.index(0, 0, k2)).toString(), "이름: a");
}

TEST_F(ReportModelTest, FilterMatchesVisibleColumnsAndRespectsRowVisibility)
{
    Add("Kim 철수", 1500, QDate(2026, 1, 1), 1, "현금");
    CReportRecord* hidden = Add("kim 영희", 200, QDate(2026, 1, 1), 2, "신용");
    Add("Lee", 15, QDate(2026, 1, 1), 1, "현금");
    // This row also contains "kim", so the KIM case shows that a hidden row stays out even when
    // the filter matches it.
    hidden->SetVisible(false);

    struct Case { QString filter; QStringList names; };
    const Case cases[] = {
        {"", {"Kim 철수", "Lee"}},
        {"KIM", {"Kim 철수"}},     // any case; the hidden row stays out
        {"15", {"Kim 철수", "Lee"}}, // number captions count
        {"현금", {"Kim 철수", "Lee"}},
        {"없음", {}},
    };
    // A filter matches anywhere in a caption: "15" finds 1500 as well as 15. Each case replaces
    // the filter of the one before.
    for (const Case& c : cases) {
        model.SetFilterText(c.filter);
        model.Populate();
        EXPECT_EQ(Shown(ColName), c.names) << c.filter.toStdString();
        EXPECT_EQ(model.GetShownRecordCount(), c.names.size());
    }

    // A hidden column is not searched.
    model.FindColumn(ColKind)->SetVisible(false);
    // The same filter found two rows while the column was visible, so the empty result comes from
    // hiding the column.
    model.SetFilterText("현금");
    model.Populate();
    EXPECT_TRUE(Shown(ColName).isEmpty());

    hidden->SetVisible(true);
    model.SetFilterText(QString());
    model.Populate();
    EXPECT_EQ(model.GetShownRecordCount(), 3);
}

TEST_F(ReportModelTest, CheckColumnTogglesAndNotifies)
{
    CReportRecord* a = Add("a", 1, QDate(2026, 1, 1), 1, "x");
    CReportRecord* b = Add("b", 2, QDate(2026, 1, 1), 1, "x");
    // A cell can be checked when its item asks for a check box; here just the name items do.
    a->GetItem(ColName)->HasCheckbox(true);
    b->GetItem(ColName)->HasCheckbox(true);
    model.Populate();
    std::vector<std::pair<CReportRecord*, CReportColumn*>> toggles;
    QObject::connect(&model, &CReportModel::itemCheckToggled,
                     [&](CReportRecord* r, CReportColumn* c) { toggles.emplace_back(r, c); });

    CReportColumn* col = model.FindColumn(ColName);
    EXPECT_TRUE(model.ToggleChecked(b, col));
    EXPECT_EQ(model.GetCheckedRecords(ColName), std::vector<CReportRecord*>({b}));
    // The second argument is the column's position in the Qt model, while ToggleChecked takes the
    // column itself.
    const QModelIndex ia = model.IndexOfRecord(a, 0);
    EXPECT_TRUE(model.flags(ia) & Qt::ItemIsUserCheckable);
    // Checking through Qt's setData must have the same effect as ToggleChecked, signal included.
    EXPECT_TRUE(model.setData(ia, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.data(ia, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model.GetCheckedRecords(ColName).size(), 2u);
    EXPECT_TRUE(model.ToggleChecked(b, col));
    EXPECT_EQ(model.GetCheckedRecords(ColName), std::vector<CReportRecord*>({a}));
    // Two calls of ToggleChecked and one of setData have sent one signal each, in the order of the
    // calls.
    ASSERT_EQ(toggles.size(), 3u);
    EXPECT_EQ(toggles[0], std::make_pair(b, col));
    EXPECT_EQ(toggles[1].first, a);

    // Items without a check box are left alone.
    EXPECT_FALSE(model.ToggleChecked(a, model.FindColumn(ColAmount)));
    EXPECT_FALSE(model.data(model.IndexOfRecord(a, 1), Qt::CheckStateRole).isValid());
    // The refused toggle sent no signal, so the count is still three.
    EXPECT_EQ(toggles.size(), 3u);
}

TEST_F(ReportModelTest, StateRoundTripsThroughTheProfile)
{
    // Column order, visibility, width, sort and group are moved away from what the second model is
    // built with. A setting left alone would match there even if it were never saved.
    model.MoveColumn(3, 0); // 구분 first
    model.FindColumn(ColDate)->SetVisible(false);
    model.FindColumn(ColAmount)->SetWidth(123);
    model.FindColumn(ColAmount)->SetAlignment(CReportColumn::AlignRight | CReportColumn::IconCenter);
    model.SetSortColumn(model.FindColumn(ColAmount), false);
    model.AddGroupColumn(model.FindColumn(ColKind));
    model.ShowGroupBox(true);
    model.SetItemsInGroups(true);

    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath("p.ini"));
    model.SaveStateToProfile("ViewHome", "State");
    // Setting the override again reopens the file, so the load reads what was written to disk and
    // not values kept in memory.
    CProfile::SetFileOverride(dir.filePath("p.ini"));

    // This model gets the same columns in their first order and widths, so what differs after the
    // load comes from the stored state.
    CReportModel other;
    other.AddColumn(new CReportColumn(ColName, "이름", 80));
    other.AddColumn(new CReportColumn(ColAmount, "금액", 60));
    other.AddColumn(new CReportColumn(ColDate, "일자", 90));
    other.AddColumn(new CReportColumn(ColKind, "구분", 50));
    ASSERT_TRUE(other.LoadStateFromProfile("ViewHome", "State"));
    // The override is shared by the whole process and the directory goes away with this test, so
    // it is dropped as soon as the state has been read.
    CProfile::SetFileOverride(QString());

    std::vector<int> order;
    for (int i = 0; i < other.GetColumnCount(); ++i)
        order.push_back(other.GetColumn(i)->GetItemIndex());
    // Moving position 3 to the front turns the order 0, 1, 2, 3 into 3, 0, 1, 2.
    EXPECT_EQ(order, std::vector<int>({ColKind, ColName, ColAmount, ColDate}));
    EXPECT_FALSE(other.FindColumn(ColDate)->IsVisible());
    // columnCount leaves out the hidden date column, while GetColumnCount in the loop above counts
    // all four.
    EXPECT_EQ(other.columnCount(), 3);
    EXPECT_EQ(other.FindColumn(ColAmount)->GetWidth(), 123);
    EXPECT_EQ(other.FindColumn(ColAmount)->GetAlignment(), CReportColumn::AlignRight | CReportColumn::IconCenter);
    ASSERT_EQ(other.GetSortColumnCount(), 1);
    EXPECT_EQ(other.GetSortColumn(0), other.FindColumn(ColAmount));
    EXPECT_FALSE(other.IsSortAscending(0));
    EXPECT_TRUE(other.IsGroupColumn(other.FindColumn(ColKind)));
    EXPECT_TRUE(other.IsGroupBoxVisible());
    EXPECT_TRUE(other.IsItemsInGroups());
    // Equal bytes also cover parts of the state that are not checked one by one.
    EXPECT_EQ(other.SaveState(), model.SaveState());
}

TEST_F(ReportModelTest, DamagedStateKeepsWhatWasReadAndGarbageChangesNothing)
{
    model.MoveColumn(3, 0);
    model.FindColumn(ColName)->SetVisible(false);
    const QByteArray state = model.SaveState();

    CReportModel other;
    other.AddColumn(new CReportColumn(ColName, "이름", 80));
    other.AddColumn(new CReportColumn(ColAmount, "금액", 60));
    other.AddColumn(new CReportColumn(ColDate, "일자", 90));
    other.AddColumn(new CReportColumn(ColKind, "구분", 50));
    // The state before any load, to show that the two failed loads below leave no trace.
    const QByteArray fresh = other.SaveState();

    EXPECT_FALSE(other.LoadState(QByteArray()));
    EXPECT_FALSE(other.LoadState(QByteArray("garbage that is not a layout")));
    EXPECT_EQ(other.SaveState(), fresh);

    // Cut inside the sort list: the columns were read and stay applied.
    EXPECT_FALSE(other.LoadState(state.left(state.size() - 6)));
    // A false result does not mean that nothing changed: the moved kind column and the hidden name
    // column hold although the load failed.
    EXPECT_EQ(other.GetColumn(0)->GetItemIndex(), ColKind);
    EXPECT_FALSE(other.FindColumn(ColName)->IsVisible());
}

TEST_F(ReportModelTest, PinnedRecordsAreNeitherSortedFilteredNorCounted)
{
    Add("b", 2, QDate(2026, 1, 1), 1, "x");
    Add("a", 1, QDate(2026, 1, 1), 1, "x");
    auto* total = new CReportRecord;
    total->AddItem(new CReportRecordItemText("합 계"));
    total->AddItem(new CReportRecordItemNumber(3));
    model.AddHeaderRecord(total);
    // Pinned records may have fewer items than there are columns: two in the header record, one
    // here.
    auto* footer = new CReportRecord;
    footer->AddItem(new CReportRecordItemText("footer"));
    model.AddFooterRecord(footer);
    // Only the header rows are turned on. The footer record is already in the model but gets no
    // row until ShowFooterRecords.
    model.ShowHeaderRecords(true);
    model.SetSortColumn(model.FindColumn(ColName), true);
    // Neither pinned caption contains an "a", so they would vanish if the filter applied to them.
    // Among the normal records it drops b.
    model.SetFilterText("a");
    model.Populate();

    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "합 계");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "a");
    EXPECT_EQ(model.GetShownRecordCount(), 1);
    // GetRowCount leaves pinned rows out, while Qt's rowCount has them: 1 against 2 here.
    EXPECT_EQ(model.GetRowCount(), 1);
    EXPECT_EQ(model.GetPinnedHeaderRowCount(), 1);

    model.ShowFooterRecords(true);
    model.Populate();
    ASSERT_EQ(model.rowCount(), 3);
    // The footer comes after the records, at index 2 behind the header row and a.
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), "footer");
}

TEST_F(ReportModelTest, PreviewAndTreeRowsHangUnderTheirRecord)
{
    CReportRecord* parent = Add("부모", 1, QDate(2026, 1, 1), 1, "x");
    parent->SetPreviewText("미리보기");
    // The children are added as 3, 1, 2, so the sort by amount has to reorder them under their
    // parent.
    for (int i : {3, 1, 2}) {
        auto* child = new CReportRecord;
        child->AddItem(new CReportRecordItemText(QString("자식%1").arg(i)));
        child->AddItem(new CReportRecordItemNumber(i));
        parent->AddChild(child);
    }
    // Child 0 is the first one added, with amount 3; children 1 and 2 remain.
    parent->GetChild(0)->SetVisible(false);
    model.SetSortColumn(model.FindColumn(ColAmount), true);
    model.Populate();
    QModelIndex p = model.index(0, 0);
    ASSERT_EQ(model.rowCount(p), 2); // hidden child left out, no preview yet
    EXPECT_EQ(model.data(model.index(0, 0, p)).toString(), "자식1");
    EXPECT_EQ(model.data(model.index(1, 0, p)).toString(), "자식2");

    model.EnablePreviewMode(true);
    model.Populate();
    // Populate builds the rows anew, so the parent's index is fetched again and the old one is not
    // reused.
    p = model.index(0, 0);
    ASSERT_EQ(model.rowCount(p), 3);
    // The preview is the first row under its record, before the children, and RowKindRole tells it
    // from a record's row.
    EXPECT_EQ(model.data(model.index(0, 0, p)).toString(), "미리보기");
    EXPECT_EQ(model.data(model.index(0, 0, p), CReportModel::RowKindRole).toInt(), int(CReportRow::Preview));
    // The parent and its two visible children count; the preview row is no record.
    EXPECT_EQ(model.GetShownRecordCount(), 3);

    // Filtering by a child's text keeps the parent with its children.
    model.SetFilterText("자식2");
    model.Populate();
    // The parent's own captions do not contain the text, yet it stays as the one top-level row
    // because a child matches.
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(ReportModelTest, QtModelStaysConsistentThroughChanges)
{
    // The remainders repeat the names and kinds, so the nested groups below hold more than one
    // record. The name n3, for example, comes from i = 3, 10, 17 and 24.
    for (int i = 0; i < 30; ++i)
        Add(QString("n%1").arg(i % 7), i, QDate(2026, 1, 1 + i % 5), i % 3, QString("k%1").arg(i % 3));
    // The tester follows the model's signals and aborts on an inconsistent index or row change.
    // The steps below are therefore the test itself, and few checks of results are needed.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Populate();
    model.AddGroupColumn(model.FindColumn(ColKind));
    model.AddGroupColumn(model.FindColumn(ColName));
    model.EnablePreviewMode(true);
    model.GetRecord(3)->SetPreviewText("p");
    model.Populate();
    model.FindColumn(ColDate)->SetVisible(false);
    model.MoveColumn(0, 2);
    model.SetFilterText("n3");
    model.Populate();
    EXPECT_GT(model.GetShownRecordCount(), 0);
    // Record 0 has the name n0, which the filter keeps out, so this removes a record that has no
    // row.
    model.RemoveRecord(model.GetRecord(0));
    model.Populate();
    // Removing all records takes the rows away at once, without another Populate.
    model.RemoveAllRecords();
    EXPECT_EQ(model.rowCount(), 0);
}

// Orders in reverse caption order and can only be sorted through Compare.
class ReverseItem : public CReportRecordItem {
public:
    explicit ReverseItem(const QString& caption) { SetCaption(caption); }
    int Compare(const CReportColumn* c, const CReportRecordItem* other) const override
    {
        // Turning the sign of the base result reverses the order and leaves equal items equal.
        return -CReportRecordItem::Compare(c, other);
    }
    // Returning false says that no key can be made for this item, so the model has to sort through
    // Compare.
    bool GetSortKey(const CReportColumn*, CReportSortKey*) const override { return false; }
};

TEST_F(ReportModelTest, ItemsThatOnlyCompareAreSortedThroughCompare)
{
    for (const char* s : {"b", "c", "a"}) {
        auto* r = new CReportRecord;
        r->AddItem(new ReverseItem(s));
        model.AddRecord(r);
    }
    // The sort is ascending, but the items compare in reverse, so the expected order is c, b, a.
    model.SetSortColumn(model.FindColumn(ColName), true);
    model.Populate();
    EXPECT_EQ(Shown(ColName), QStringList({"c", "b", "a"}));
}

// The fast sort (keys) and the grouped sort (Compare) agree on every kind of item,
// mixed columns, missing items and ties included.
TEST_F(ReportModelTest, KeySortAgreesWithCompare)
{
    // The fixed seed gives the same records in each run, so a failure can be repeated.
    QRandomGenerator rng(11);
    for (int i = 0; i < 300; ++i) {
        auto* r = new CReportRecord;
        // Kinds 0 and 3 differ just in letter case, "Ab" against "aB", so both sorts must treat
        // case alike. The small ranges give many ties.
        const int kind = int(rng.bounded(4));
        if (kind == 0) r->AddItem(new CReportRecordItemText(QString("Ab%1").arg(rng.bounded(20))));
        else if (kind == 1) r->AddItem(new CReportRecordItemNumber(rng.bounded(20)));
        else if (kind == 2) r->AddItem(new CodedItem(int(rng.bounded(5)), QString("c%1").arg(rng.bounded(3))));
        else r->AddItem(new CReportRecordItemText(QString("aB%1").arg(rng.bounded(20))));
        // About one record in ten gets no amount. SetItem at index 2 then leaves a gap at index 1,
        // which both sorts must handle.
        if (rng.bounded(10) != 0)
            r->AddItem(new CReportRecordItemNumber(rng.bounded(5)));
        r->SetItem(2, new CReportRecordItemText("same")); // group column: one group
        model.AddRecord(r);
    }
    for (bool ascending : {true, false}) {
        // The second pass starts with the group column left by the first. Without clearing it, the
        // sort by keys would not run.
        model.ClearGroupOrder();
        model.SetSortColumn(model.FindColumn(ColAmount), ascending);
        // The second column runs the other way, so a direction applied to the wrong column would
        // show among equal amounts.
        model.AddSortColumn(model.FindColumn(ColName), !ascending);
        model.Populate();
        const std::vector<CReportRecord*> byKeys = model.GetShownRecords();
        // The date item is "same" in each record, so there is one group and grouping itself
        // changes no order. It does make Populate sort through Compare, whose result must match
        // the list kept above.
        model.AddGroupColumn(model.FindColumn(ColDate));
        model.Populate();
        EXPECT_EQ(model.GetShownRecords(), byKeys) << ascending;
    }
}

// A row that shades odd rows and paints one column red and bold.
class ShadedRecord : public CReportRecord {
public:
    void GetItemMetrics(CReportDrawArgs* args, CReportItemMetrics* m) override
    {
        // Row indexes start at 0, so the second row is the first one shaded.
        if (args->nRowIndex % 2 == 1)
            m->clrBackground = QColor(245, 245, 245);
        // Tested by item index, so the style stays with the amount column if the columns are
        // moved.
        if (args->pColumn->GetItemIndex() == 1) {
            m->clrForeground = Qt::red;
            m->bBold = true;
            // The text already holds the item's caption when this is called, so 1000 becomes
            // "1000원" and the item keeps its value.
            m->strText += "원";
        }
    }
};

TEST_F(ReportModelTest, MetricsCallbackIconsAndTooltipsReachTheView)
{
    // Just slot 2 holds an image; a lookup with a wrong index would give an empty icon and fail
    // the checks.
    QVector<QIcon> images(3);
    QPixmap pm(16, 16);
    pm.fill(Qt::green);
    images[2] = QIcon(pm);
    model.SetImageList(&images);
    model.FindColumn(ColKind)->SetIconID(2);
    for (int i = 0; i < 2; ++i) {
        auto* r = new ShadedRecord;
        // The index -1 gives no icon, so the second row must return an invalid decoration. AddItem
        // returns the item, which lets the calls be chained.
        r->AddItem(new CReportRecordItemText("n"))->SetIconIndex(i == 0 ? 2 : -1);
        r->AddItem(new CReportRecordItemNumber(1000 + i))->SetTooltip("팁");
        model.AddRecord(r);
    }
    model.Populate();
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1000원");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::FontRole).value<QFont>().bold());
    // Where the callback sets nothing, the model returns an invalid value, which leaves the view
    // to its own font and colors.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::FontRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(245, 245, 245));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::DecorationRole).isValid());
    EXPECT_EQ(model.data(model.index(1, 1), Qt::ToolTipRole).toString(), "팁");
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.headerData(3, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
}

TEST(ReportItems, NumberFormatsAreCheckedAndDatesFormatted)
{
    // Without a format the number is rounded to a whole one, 1234.6 to 1235.
    EXPECT_EQ(CReportRecordItemNumber(1234.6).GetCaption(nullptr), "1235");
    EXPECT_EQ(CReportRecordItemNumber(2.5, "%.2f%%").GetCaption(nullptr), "2.50%");
    EXPECT_EQ(CReportRecordItemNumber(7, "%s").GetCaption(nullptr), "7"); // unusable format falls back
    // Two conversions would need a second argument that is never passed, so this format is not
    // used either.
    EXPECT_EQ(CReportRecordItemNumber(7, "%f %f").GetCaption(nullptr), "7");
    const QDateTime t(QDate(2026, 3, 4), QTime(15, 6, 7));
    EXPECT_EQ(CReportRecordItemDateTime::FormatDateTime(t, "%Y/%m/%d %H:%M:%S"), "2026/03/04 15:06:07");
    // On the 12-hour clock 15 becomes 03 with PM, and %% gives one percent sign.
    EXPECT_EQ(CReportRecordItemDateTime::FormatDateTime(t, "%Y년%m월%d일 %I%p %%"), "2026년03월04일 03PM %");
    // An invalid date gives an empty caption, whatever the format.
    EXPECT_EQ(CReportRecordItemDateTime::FormatDateTime(QDateTime(), "%Y"), "");
}

// Whole numbers skip the printf path, and each cell keeps its own format
// when cells of other formats are asked in between: the captions must stay
// what asprintf writes.
TEST(ReportItems, NumberCaptionsAreWhatAsprintfWrites)
{
    // These values are hard for a shortcut that goes through integers: -0.0 prints with its sign,
    // 1e300 fits no integer type, and 0.49999999999999994 plus 0.5 rounds to 1 in a double though
    // the number itself must print as 0.
    const double values[] = {0.0,  -0.0, 1.0,  -1.0, 12345.0, 2.5,  0.5,    -2.5,   1234.5,
                             1e15, -1e15, 999999999999999.0, 3.75, 1e300, -7.0, 0.49999999999999994};
    const char* formats[] = {"%0.f", "%.0f", "%.2f", "%.1f원", "%5.0f", "%s"};
    for (const char* f : formats) {
        const QString fmt = QString::fromUtf8(f);
        // The item refuses "%s" and uses its default, so the expected text is made with that.
        // Giving asprintf a double for "%s" would be undefined behavior.
        const QByteArray expectFmt = QByteArray(f) == "%s" ? QByteArray("%0.f") : QByteArray(f);
        for (double v : values) {
            const QString want = QString::asprintf(expectFmt.constData(), v);
            EXPECT_EQ(CReportRecordItemNumber::FormatNumber(v, fmt), want) << f << " " << v;
            CReportRecordItemNumber cell(v, fmt);
            CReportRecordItemNumber other(v, QStringLiteral("%.3f"));
            EXPECT_EQ(cell.GetCaption(nullptr), want) << f << " " << v;
            EXPECT_EQ(other.GetCaption(nullptr), QString::asprintf("%.3f", v));
            EXPECT_EQ(cell.GetCaption(nullptr), want) << f << " " << v;
        }
    }
}

TEST(ReportItems, PropertiesRoundTripThroughTheExchange)
{
    CReportRecordItemNumber a(42.0, "%.1f");
    a.SetIconIndex(5);
    a.SetTooltip("팁");
    a.SetBackgroundColor(QColor(1, 2, 3));
    a.SetSortPriority(7);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The flag sets the direction: true writes the properties to the stream, and false below
        // reads them through the same DoPropExchange.
        CReportPropExchange px(out, true);
        a.DoPropExchange(&px);
    }
    // Built with defaults, so the values checked below can only have come from the stream.
    CReportRecordItemNumber b;
    QDataStream in(bytes);
    CReportPropExchange px(in, false);
    b.DoPropExchange(&px);
    // "42.0" shows that both the number and its format came back; with the default format it would
    // be "42".
    EXPECT_EQ(b.GetCaption(nullptr), "42.0");
    EXPECT_EQ(b.GetIconIndex(), 5);
    EXPECT_EQ(b.GetTooltip(), "팁");
    EXPECT_EQ(b.GetBackgroundColor(), QColor(1, 2, 3));
    EXPECT_EQ(b.GetSortPriority(), 7);
    // The text color was never set and must come back as unset, not as some real color.
    EXPECT_FALSE(b.GetTextColor().isValid());
}

} // namespace
