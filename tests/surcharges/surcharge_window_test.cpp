// The surcharge dialog and its editors offscreen: money edits, the hour
// check, the overwrite question's Cancel, Enter, placement beside the
// owner, the grids in one rectangle, add and edit through the editors, and
// the main frame's command 1138.
#include "surcharges/SurchargeFixture.h"

#include "controls/CRecordCostByDay.h"
#include "controls/CRecordCostByTime.h"
#include "fares/CDlgCostByTime.h"
#include "fares/CDlgCostByWay.h"
#include "fares/CDlgCostbyDay.h"
#include "fares/CDlgExtraCost.h"
#include "fares/FareCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace fare;

namespace {

// Sends the event straight to the widget instead of moving the real focus, so its handler has run
// when this returns and the window need not be active.
void FocusOut(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

class SurchargeEditors : public SurchargeTest {};

TEST_F(SurchargeEditors, AmountsBecomeMoneyOnFocusOut)
{
    CDlgCostByWay way(App());
    CDlgCostByTime time(App());
    CDlgCostbyDay day(App());
    QLineEdit* const edits[] = {way.AmountEdit(0), way.AmountEdit(1), way.AmountEdit(2), time.AmountEdit(),
                                day.AmountEdit()};
    // Matched by index with edits: three amounts of the trip-kind editor, then the time and the
    // weekday editor.
    const QString ids[] = {"743", "744", "755", "789", "951"};
    struct Case { const char* typed; const char* shown; };
    // The second case stands for leaving a field that is already formatted: the comma must be read
    // as part of the number, not end it at 12. An empty field becomes 0.
    const Case cases[] = {{"12500", "12,500"}, {"12,500", "12,500"}, {"", "0"}, {"1234567", "1,234,567"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(edits[i]->objectName(), ids[i]);
        for (const Case& c : cases) {
            edits[i]->setText(QString::fromUtf8(c.typed));
            FocusOut(edits[i]);
            EXPECT_EQ(edits[i]->text(), QString::fromUtf8(c.shown)) << ids[i].toStdString() << " " << c.typed;
        }
    }
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(SurchargeEditors, HoursOutsideTheDayAreRefusedWithTheTextSelected)
{
    CDlgCostByTime dlg(App());
    dlg.OnInitDialog();
    dlg.show();
    for (QLineEdit* edit : {dlg.StartEdit(), dlg.EndEdit()}) {
        struct Case { const char* typed; bool refused; };
        // 24 and -1 lie just outside the accepted range; 23 and 0 are its two ends.
        for (const Case& c : {Case{"24", true}, Case{"-1", true}, Case{"23", false}, Case{"0", false}}) {
            sink.clear();
            edit->setText(QString::fromUtf8(c.typed));
            // Clears the selection, so that one found afterwards can only come from the refusal.
            edit->deselect();
            FocusOut(edit);
            // Lets anything the focus handler has put off to the event loop happen before the box
            // and the selection are checked.
            QCoreApplication::processEvents();
            if (c.refused) {
                EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("0에서 23까지만 입력하세요.")}) << c.typed;
                EXPECT_EQ(edit->selectedText(), QString::fromUtf8(c.typed));
            } else {
                EXPECT_TRUE(sink.boxes.isEmpty()) << c.typed;
            }
        }
    }
    // Text that is no number stops the save.
    const QString before = ServerTimes();
    sink.clear();
    // No focus-out is sent for this text, so the refusal has to come from OnSave itself and not
    // from the hour check.
    dlg.StartEdit()->setText(QStringLiteral("밤"));
    dlg.OnSave();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("정수를 입력하십시오.")});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ServerTimes(), before);
}

// Cancel on the overwrite question ends the save: the editor stays with its
// input, nothing is stored, and Enter does not close it either.
TEST_F(SurchargeEditors, CancelOnTheQuestionKeepsTheEditorAndItsInput)
{
    CDlgCostByWay dlg(App());
    dlg.OnInitDialog();
    dlg.show();
    dlg.AmountEdit(0)->setText(QStringLiteral("9,900"));
    // Changes a unit as well as an amount, so that both kinds of input are seen to survive the
    // cancelled save.
    dlg.UnitCombo(1)->setCurrentIndex(1);
    // The seeded trip-kind rule is what makes this save ask; without a stored rule there would be
    // no question to cancel.
    sink.answers = {IDCANCEL};
    dlg.SaveButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장된 요금이 있습니다\n\n저장하시겠습니까?")});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.AmountEdit(0)->text(), QStringLiteral("9,900"));
    EXPECT_EQ(dlg.UnitCombo(1)->currentIndex(), 1);
    EXPECT_EQ(ServerWays(), QStringLiteral("5000:3000:50:0:0:1"));

    // Sent to the line edit because a key event it does not accept goes on to its parent, and a
    // plain QDialog answers Return by clicking its default button. The sink is not cleared in
    // between, so a count of one box shows that no second save was begun.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dlg.AmountEdit(0), &enter);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(sink.boxes.size(), 1); // Enter saves nothing either
    dlg.CloseButton()->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(SurchargeEditors, EditorsOpenBesideTheirOwnerWithDefaults)
{
    QWidget owner;
    owner.setGeometry(100, 120, 400, 300);
    owner.show();
    CDlgCostbyDay dlg(App());
    // The owner has to be set before OnInitDialog, which is where the editor takes its position
    // and defaults.
    dlg.m_pOwner = &owner;
    dlg.OnInitDialog();
    const QRect client = owner.contentsRect();
    // right() is the last column inside the rectangle. For a client area 400 wide it is 399, so
    // the editor starts at 403, -22 in the owner's coordinates, which is 503, 98 on the screen for
    // an owner at 100, 120.
    EXPECT_EQ(dlg.pos(), owner.mapToGlobal(QPoint(client.right() + 4, client.top() - 22)));
    EXPECT_EQ(dlg.WeekDayCombo()->currentText(), QStringLiteral("선택"));
    EXPECT_EQ(dlg.UnitCombo()->currentText(), QStringLiteral("원"));
    EXPECT_EQ(dlg.AmountEdit()->text(), QString());
    CDlgCostByTime time(App());
    time.OnInitDialog();
    EXPECT_EQ(time.KindCombo()->count(), 3);
    EXPECT_EQ(time.KindCombo()->currentText(), QStringLiteral("조조"));
    EXPECT_EQ(time.StartEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(time.EndEdit()->text(), QStringLiteral("0"));
}

// Keeps a shown dialog whose editors are driven by code: each test puts a function in editor that
// fills in, checks and closes the editor in the user's place.
class SurchargeDialog : public SurchargeTest {
protected:
    void SetUp() override
    {
        SurchargeTest::SetUp();
        if (HasFatalFailure())
            return;
        dlg = std::make_unique<CDlgExtraCost>(App());
        dlg->resize(500, 420);
        // Replaces the modal run of an editor, which would wait for input. The member is read at
        // each call, so a test can swap the function between two clicks; while it is empty the
        // editor counts as closed without saving.
        dlg->m_fnRunEditor = [this](CDlgSurchargeEditor& e) { return editor ? editor(e) : int(QDialog::Rejected); };
        dlg->OnInitDialog();
        dlg->show();
    }
    void TearDown() override
    {
        // The dialog was built on App(), so it goes before the base fixture is torn down.
        dlg.reset();
        SurchargeTest::TearDown();
    }
    // The captions of one row of the current grid. Hidden columns are included, so a time or
    // weekday row starts with its rule id.
    QStringList Cells(int row) const
    {
        QStringList out;
        CReportRecord* r = dlg->CurrentGrid()->GetModel()->GetRecord(row);
        for (int i = 0; i < r->GetItemCount(); ++i)
            out << r->GetItem(i)->GetCaption(nullptr);
        return out;
    }
    int Rows() const { return dlg->CurrentGrid()->GetModel()->GetRecordCount(); }
    std::unique_ptr<CDlgExtraCost> dlg;
    std::function<int(CDlgSurchargeEditor&)> editor;
};

TEST_F(SurchargeDialog, ThreeGridsShareOneRectangleOneShownAtATime)
{
    const QRect client = dlg->contentsRect();
    // The grids leave 60 pixels free above and 40 below, hence the 100 taken off the height: a
    // client area of 500 by 420 gives a grid of 500 by 320 that starts at y 60.
    const QRect expected(client.left(), client.top() + 60, client.width(), client.height() - 100);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(dlg->Grid(t)->geometry(), expected) << t;
    EXPECT_TRUE(dlg->Radio(0)->isChecked());
    EXPECT_EQ(Cells(0), (QStringList{"5,000", "원", "3,000", "원", "50", "%"}));

    struct Case { int table; int rows; QStringList first; };
    // The dialog opens on the trip-kind table, so with that one last each click really changes the
    // table.
    const Case cases[] = {
        {CDlgExtraCost::kTimes, 2, {"", "조조", "7", "9", "1,000", "원"}},
        {CDlgExtraCost::kDays, 2, {"", "일요일", "2,000", "원"}},
        {CDlgExtraCost::kWays, 1, {"5,000", "원", "3,000", "원", "50", "%"}},
    };
    for (const Case& c : cases) {
        dlg->Radio(c.table)->click();
        EXPECT_EQ(dlg->m_nTable, c.table);
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(dlg->Grid(t)->isVisible(), t == c.table);
        ASSERT_EQ(Rows(), c.rows);
        QStringList first = Cells(0);
        // The server assigns the ids of time and weekday rules, so the hidden first cell is
        // checked for being hidden and then blanked before the comparison. Trip-kind rows have no
        // such column.
        if (c.table != CDlgExtraCost::kWays) {
            EXPECT_FALSE(dlg->Grid(c.table)->GetModel()->GetColumn(0)->IsVisible());
            first[0].clear(); // the rule id
        }
        EXPECT_EQ(first, c.first);
    }
    // 조회 reloads what the server holds now.
    dlg->Radio(CDlgExtraCost::kDays)->click();
    // The rule is removed without the dialog knowing, so only a new query can make its row go;
    // Saturday's rule then moves up to row 0.
    Sql(QStringLiteral("DELETE FROM cost_by_day WHERE company_id = %1 AND week_day = 1").arg(kHead));
    dlg->SearchButton()->click();
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cells(0).mid(1), (QStringList{"토요일", "10", "%"}));
}

// "추가" opens the empty editor, a double click the editor preset from the
// row; the grid reloads after a save.
TEST_F(SurchargeDialog, AddAndEditThroughTheEditors)
{
    dlg->Radio(CDlgExtraCost::kTimes)->click();
    editor = [](CDlgSurchargeEditor& e) {
        // A cast to a reference throws std::bad_cast if the dialog has opened another editor, so
        // the checks cannot run on the wrong one.
        auto& t = dynamic_cast<CDlgCostByTime&>(e);
        EXPECT_EQ(t.StartEdit()->text(), QStringLiteral("0"));
        EXPECT_EQ(t.AmountEdit()->text(), QString());
        t.StartEdit()->setText(QStringLiteral("22"));
        t.EndEdit()->setText(QStringLiteral("6"));
        // Index 1 is 야간 and is stored as kind 1, the last figure of "22-6:4500:0:1" further down.
        t.KindCombo()->setCurrentIndex(1);
        t.AmountEdit()->setText(QStringLiteral("4,000"));
        t.OnSave();
        // Hands back what OnSave left as the result, as a modal run would, so a refused save is
        // not reported as a saved one.
        return t.result();
    };
    dlg->AddButton()->click();
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(DocTimes(), ServerTimes());

    // the 22-6 row, preset into the editor; the amount changes
    CReportModel* m = dlg->CurrentGrid()->GetModel();
    // Looked up by its hours, so that the test does not depend on where the reloaded grid puts the
    // new rule. The cast holds only while the time table is the current one.
    CRecordCostByTime* night = nullptr;
    for (int i = 0; i < m->GetRecordCount(); ++i)
        if (auto* r = static_cast<CRecordCostByTime*>(m->GetRecord(i)); r->m_nStart == 22 && r->m_nEnd == 6)
            night = r;
    ASSERT_NE(night, nullptr);
    editor = [](CDlgSurchargeEditor& e) {
        auto& t = dynamic_cast<CDlgCostByTime&>(e);
        EXPECT_EQ(t.StartEdit()->text(), QStringLiteral("22"));
        EXPECT_EQ(t.EndEdit()->text(), QStringLiteral("6"));
        EXPECT_EQ(t.KindCombo()->currentText(), QStringLiteral("야간"));
        EXPECT_EQ(t.AmountEdit()->text(), QStringLiteral("4,000"));
        t.AmountEdit()->setText(QStringLiteral("4500"));
        t.OnSave();
        return t.result();
    };
    // Emitting the grid's signal stands in for the mouse, so no pixel position of the row has to
    // be worked out.
    emit dlg->CurrentGrid()->rowDblClicked(night, nullptr);
    // Hours and kind are the key of a band. They are unchanged here, so the save overwrites 4,000
    // with 4500 in place and the count stays at three.
    ASSERT_EQ(Rows(), 3);
    // The text is in id order and the overwritten rule keeps its id, so the band added last is
    // still at the end.
    EXPECT_TRUE(ServerTimes().endsWith(QStringLiteral(",22-6:4500:0:1"))) << qPrintable(ServerTimes());
    EXPECT_EQ(DocTimes(), ServerTimes());

    // a weekday row: the editor gets weekday, unit and amount; Close keeps all
    dlg->Radio(CDlgExtraCost::kDays)->click();
    // Saturday is the second of the two seeded weekday rules, hence row 1.
    auto* saturday = static_cast<CRecordCostByDay*>(dlg->CurrentGrid()->GetModel()->GetRecord(1));
    editor = [](CDlgSurchargeEditor& e) {
        auto& d = dynamic_cast<CDlgCostbyDay&>(e);
        EXPECT_EQ(d.WeekDayCombo()->currentText(), QStringLiteral("토요일"));
        EXPECT_EQ(d.UnitCombo()->currentText(), QStringLiteral("%"));
        EXPECT_EQ(d.AmountEdit()->text(), QStringLiteral("10"));
        return int(QDialog::Rejected);
    };
    emit dlg->CurrentGrid()->rowDblClicked(saturday, nullptr);
    EXPECT_EQ(ServerDays(), QStringLiteral("1:2000:0,7:10:1"));
}

// A company has one trip-kind rule, so "추가" changes it: the editor starts
// from the rule with its units, and saving it as shown leaves it as it was
// (50 % stays 50 %); a double click opens it the same way.
TEST_F(SurchargeDialog, TripKindEditorStartsFromTheRuleAndSavesItUnchanged)
{
    const QString before = ServerWays();
    ASSERT_EQ(before, QStringLiteral("5000:3000:50:0:0:1"));
    // Filled by the editor functions through a reference and compared after the click, when the
    // editor has already closed.
    QStringList shown;
    editor = [&shown](CDlgSurchargeEditor& e) {
        auto& w = dynamic_cast<CDlgCostByWay&>(e);
        shown.clear();
        for (int i = 0; i < 3; ++i)
            shown << w.AmountEdit(i)->text() << w.UnitCombo(i)->currentText();
        w.SaveButton()->click(); // "저장된 요금이 있습니다": OK
        return w.result();
    };
    sink.answers = {IDOK};
    dlg->AddButton()->click();
    EXPECT_EQ(shown, (QStringList{"5,000", "원", "3,000", "원", "50", "%"}));
    // Were the unit lost between rule and editor, 50 % would be stored as 50 won and the text
    // would end in 0 instead of 1.
    EXPECT_EQ(ServerWays(), before);
    EXPECT_EQ(DocWays(), QStringLiteral("5000:3000:50:0:0:1"));
    EXPECT_EQ(Cells(0), (QStringList{"5,000", "원", "3,000", "원", "50", "%"}));

    // changed through the editor: the express surcharge alone
    editor = [&shown](CDlgSurchargeEditor& e) {
        auto& w = dynamic_cast<CDlgCostByWay&>(e);
        shown = {w.AmountEdit(2)->text(), w.UnitCombo(2)->currentText()};
        w.AmountEdit(2)->setText(QStringLiteral("40"));
        w.SaveButton()->click();
        return w.result();
    };
    sink.answers = {IDOK};
    emit dlg->CurrentGrid()->rowDblClicked(dlg->CurrentGrid()->GetModel()->GetRecord(0), nullptr);
    EXPECT_EQ(shown, (QStringList{"50", "%"}));
    // Only the third amount differs: the two other amounts and the percent flag must come back
    // from the preset fields, since a save writes the whole rule.
    EXPECT_EQ(ServerWays(), QStringLiteral("5000:3000:40:0:0:1"));

    // without a rule the editor starts empty, in won
    Sql(QStringLiteral("DELETE FROM cost_by_way WHERE company_id = %1").arg(fare::kHead));
    // The SQL above went past the dialog, so it has to reload before it can know that the rule is
    // gone.
    dlg->SearchButton()->click();
    editor = [&shown](CDlgSurchargeEditor& e) {
        auto& w = dynamic_cast<CDlgCostByWay&>(e);
        shown = {w.AmountEdit(2)->text(), w.UnitCombo(2)->currentText()};
        return int(QDialog::Rejected);
    };
    dlg->AddButton()->click();
    EXPECT_EQ(shown, (QStringList{"", "원"}));
}

// Command 1138 is enabled and runs the dialog modally, loaded.
TEST_F(SurchargeDialog, Command1138OpensTheDialog)
{
    // Drops the fixture's own dialog, so that the one found below can only be the one the command
    // opened.
    dlg.reset();
    CCommandTable commands;
    QWidget frame;
    RegisterFareCommands(App(), &commands, &frame);
    ASSERT_TRUE(commands.IsEnabled(1138));
    EXPECT_TRUE(commands.HasHandler(1138));
    QString title;
    // Stays at -1, with an empty title, if no such modal dialog appears, so the checks at the end
    // then fail.
    int rows = -1;
    // Has to be queued before Execute, which does not return while the modal dialog is open. The
    // timer fires inside that dialog's event loop, reads it and closes it; without the click the
    // test would hang.
    QTimer::singleShot(0, [&] {
        if (auto* open = qobject_cast<CDlgExtraCost*>(QApplication::activeModalWidget())) {
            title = open->windowTitle();
            rows = open->CurrentGrid()->GetModel()->GetRecordCount();
            open->CloseButton()->click();
        }
    });
    EXPECT_TRUE(commands.Execute(1138));
    EXPECT_EQ(title, QStringLiteral("요금 할증 설정"));
    // The dialog starts on the trip-kind table, which holds the one seeded rule; a dialog shown
    // without loading would have no rows.
    EXPECT_EQ(rows, 1);
}

} // namespace
