/*
 * Tests an autocomplete text field together with its drop-down list and the dialog that owns them.
 * Text is sent in as input-method events; the field searches its candidates, the list shows the
 * sorted matches, and the field's selected value and a notice to the parent follow. The dialog
 * records each notice with the field's state at that moment, which lets the tests check the order
 * of events. Real focus and an active window are needed, so the fixture shows the dialog and waits
 * before a test types anything.
 */
#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CAData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace {

constexpr int kFieldId = 1234;

struct Notice {
    int code;
    int ctrlId;
    int selValue; // the field's value when the parent was told
    QString text;
};

// A dialog with an autocomplete field, a next field and a default button; it
// records every notice and answers ACN_ENTER from enterAnswer.
class NotifyDialog : public QDialog, public IACEditNotify
{
public:
    // The widgets are children of the dialog and die with it. The order in the layout matters: Tab
    // or an accepted choice has to move from the field to next, and the default button shows
    // through okClicks when Return reaches the dialog.
    NotifyDialog()
    {
        auto* layout = new QVBoxLayout(this);
        edit = new CACEdit(this);
        next = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("확인"), this);
        ok->setDefault(true);
        layout->addWidget(edit);
        layout->addWidget(next);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        resize(300, 200);
    }

    // Copies the value and the text at the moment of the call, so a test can tell whether the
    // field was updated before or after its parent was told. Only the answer to ACN_ENTER varies:
    // 1 consumes the key, 0 lets the focus move on.
    long OnACEditNotify(int nCode, int nCtrlId) override
    {
        notices.push_back({nCode, nCtrlId, edit->m_nSelValue, edit->text()});
        return nCode == ACN_ENTER ? enterAnswer : 0;
    }

    std::vector<int> codes() const
    {
        std::vector<int> out;
        for (const Notice& n : notices)
            out.push_back(n.code);
        return out;
    }

    CACEdit* edit = nullptr;
    QLineEdit* next = nullptr;
    QPushButton* ok = nullptr;
    std::vector<Notice> notices;
    long enterAnswer = 1;
    int okClicks = 0;
};

// Sends finished text as an input method would, which works for Hangul where single key clicks do
// not. It replaces a selection and is otherwise inserted at the cursor. sendEvent returns after
// the event is handled, so results can be checked at once.
void Commit(QWidget* w, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// Delivers the move straight to the widget with no button held, so hovering does not depend on
// where the real pointer is.
void MouseMove(QWidget* w, QPoint pos)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                      Qt::NoButton, {});
    QApplication::sendEvent(w, &event);
}

// Sends text that is still being composed. It is not part of text() until a commit follows.
void Preedit(QWidget* w, const QString& preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(w, &event);
}

// Chosen for edge cases: 깋 is the last syllable with the initial ㄱ and 까 the first with ㄲ, while
// 서울경찰 and 대서울건설 hold a ㄱ syllable further in. The position in the table is not sorted, so a
// correct order in the list must come from sorting.
const CAData kCompanies[] = {
    {11, QStringLiteral("서울경찰")},  {12, QStringLiteral("강남퀵")},   {13, QStringLiteral("가나물산")},
    {14, QStringLiteral("깋상사")},    {15, QStringLiteral("까치운송")}, {16, QStringLiteral("고려택배")},
    {17, QStringLiteral("과일나라")},  {18, QStringLiteral("교보")},     {19, QStringLiteral("대서울건설")},
    {20, QStringLiteral("닭갈비집")},  {21, QStringLiteral("달기상회")}, {22, QStringLiteral("Alpha")},
    {23, QStringLiteral("beta")},      {24, QStringLiteral("ALPINE")},
};

class ACEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg = std::make_unique<NotifyDialog>();
        edit = dlg->edit;
        ASSERT_EQ(edit->Init(kFieldId, dlg.get(), nullptr, QStringLiteral("업체명"), RGB(250, 100, 0), 12, 0), 1);
        for (const CAData& c : kCompanies)
            edit->AddData(std::make_unique<CAData>(c));
        list = edit->ListWnd();
        // Both delays are set to zero so that clicks and scrolling finish without waiting and the
        // tests can check the result right after the event.
        list->m_nClickPauseMs = 0;
        list->m_nScrollStepMs = 0;
        dlg->show();
        // A widget gets keyboard focus only in an active window, so the focus checks below and the
        // cue logic would fail if the test went on earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        ASSERT_TRUE(QTest::qWaitFor([] { return qApp->applicationState() == Qt::ApplicationActive; }));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        // Notices raised during set-up are dropped, so the counts in a test start from its own
        // first action.
        dlg->notices.clear();
    }

    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < list->Count(); ++i)
            rows << list->MatchAt(i)->m_strText;
        return rows;
    }

    void Type(const QString& text)
    {
        Commit(edit, text);
    }

    std::unique_ptr<NotifyDialog> dlg;
    CACEdit* edit = nullptr;
    CACListWnd* list = nullptr;
};

TEST_F(ACEditTest, InitShowsTheCueAndSetsTheColours)
{
    NotifyDialog other;
    CACEdit* field = other.edit;
    EXPECT_EQ(field->FocusBackground(), RGB(0, 255, 0)); // before Init
    ASSERT_EQ(field->Init(7, &other, nullptr, QStringLiteral("업체명"), RGB(250, 100, 0), 16), 1);
    EXPECT_EQ(field->Kind(), CACEdit::KindEdit);
    EXPECT_EQ(field->text(), QStringLiteral("업체명"));
    EXPECT_TRUE(field->IsCueStyle());
    EXPECT_TRUE(field->font().italic());
    EXPECT_EQ(field->GetText(), QString());
    EXPECT_EQ(field->NormalBackground(), RGB(250, 100, 0));
    EXPECT_EQ(field->CurrentBackground(), RGB(250, 100, 0));
    // The focus colour is the normal one with 10 added to each channel and capped at 255: 250
    // becomes 255, 100 becomes 110 and 0 becomes 10.
    EXPECT_EQ(field->FocusBackground(), RGB(255, 110, 10));
    EXPECT_EQ(field->TextFont().weight(), QFont::Bold); // above 14 points
    EXPECT_EQ(field->CueFont().weight(), QFont::Normal);
    EXPECT_TRUE(field->CueFont().italic());
    EXPECT_EQ(field->ListWnd()->Flags() & CACListWnd::kFlagMatchAnywhere, CACListWnd::kFlagMatchAnywhere);
}

TEST_F(ACEditTest, FocusClearsTheCueAndSwitchesBackgrounds)
{
    EXPECT_EQ(edit->text(), QString());
    EXPECT_FALSE(edit->IsCueStyle());
    EXPECT_EQ(edit->CurrentBackground(), RGB(255, 110, 10));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 110, 10));

    // Setting an empty text while focused shows the cue in the text style.
    edit->SetText(QString());
    EXPECT_EQ(edit->text(), QStringLiteral("업체명"));
    EXPECT_FALSE(edit->IsCueStyle());
    // The cue is on display but GetText reports an empty text, so callers do not take the hint for
    // input. Code that needs the entry should use GetText and not text().
    EXPECT_EQ(edit->GetText(), QString());

    dlg->next->setFocus();
    EXPECT_TRUE(edit->IsCueStyle());
    EXPECT_EQ(edit->CurrentBackground(), RGB(250, 100, 0));
    edit->SetText(QStringLiteral("  강남  "));
    // GetText also trims the blanks at both ends.
    EXPECT_EQ(edit->GetText(), QStringLiteral("강남"));
    EXPECT_FALSE(edit->IsCueStyle());
}

TEST(ACEditAttach, FailedAttachLeavesTheFieldInert)
{
    NotifyDialog dlg;
    // Without a parent to notify, Init returns 0 and the field stays uninitialised. It shows no
    // cue, and adding data or typing afterwards neither opens the list nor sends a notice.
    EXPECT_EQ(dlg.edit->Init(1, nullptr, nullptr, QStringLiteral("cue"), RGB(1, 2, 3), 12), 0);
    EXPECT_FALSE(dlg.edit->IsInitialised());
    EXPECT_EQ(dlg.edit->text(), QString());
    dlg.edit->AddData(std::make_unique<CAData>(1, QStringLiteral("abc")));
    Commit(dlg.edit, QStringLiteral("a"));
    EXPECT_TRUE(dlg.notices.empty());
    EXPECT_FALSE(dlg.edit->ListWnd()->isVisible());
}

TEST_F(ACEditTest, TypingAnInitialListsItsSyllablesSortedAndSelectsTheFirst)
{
    // A lone initial is matched against the first syllable only: 서울경찰 and 닭갈비집 contain ㄱ syllables
    // but are not listed. The range runs from 가 to 깋, 588 syllables, so 까치운송 with its ㄲ stays out.
    Type(QStringLiteral("ㄱ"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("가나물산"), QStringLiteral("강남퀵"),
                                   QStringLiteral("고려택배"), QStringLiteral("과일나라"),
                                   QStringLiteral("교보"), QStringLiteral("깋상사")}));
    EXPECT_EQ(list->SelectedRow(), 0);
    EXPECT_EQ(edit->m_nSelValue, 13);
    ASSERT_EQ(dlg->notices.size(), 1u);
    EXPECT_EQ(dlg->notices[0].code, ACN_CHANGE);
    EXPECT_EQ(dlg->notices[0].ctrlId, kFieldId);
    EXPECT_EQ(dlg->notices[0].selValue, 13);
    EXPECT_EQ(list->HighlightPattern(), QStringLiteral("ㄱ"));
    EXPECT_TRUE(edit->hasFocus()); // the list never takes the focus

    // The list hangs under the field, as wide as it, one row per match.
    EXPECT_EQ(list->geometry().topLeft(), edit->mapToGlobal(QPoint(0, edit->height())));
    EXPECT_EQ(list->width(), edit->width());
    // Six rows plus one pixel of frame above and below.
    EXPECT_EQ(list->height(), list->RowHeight() * 6 + 2);
    EXPECT_FALSE(list->ScrollBar()->isVisible());
}

TEST_F(ACEditTest, HangulRulesFollowTheTypedText)
{
    struct Step {
        QString typed;
        QStringList rows;
    };
    // The last syllable typed may still grow. 고 also finds 과, which is typed through it, but not
    // 교. 닭 also finds 달기, since its final ㄱ may turn out to begin the next syllable. A trailing ㄱ
    // after 서울 stands for 경 and 건. A lone vowel or a double final such as ㄳ finds nothing.
    const Step steps[] = {
        {QStringLiteral("고"), {QStringLiteral("고려택배"), QStringLiteral("과일나라")}},
        {QStringLiteral("서울ㄱ"), {QStringLiteral("대서울건설"), QStringLiteral("서울경찰")}},
        {QStringLiteral("닭"), {QStringLiteral("달기상회"), QStringLiteral("닭갈비집")}},
        {QStringLiteral("ㅏ"), {}},
        {QStringLiteral("ㄳ"), {}},
    };
    for (const Step& step : steps) {
        // Setting an empty text in a focused field puts the cue into it as ordinary text.
        // Selecting all lets the next input replace the cue; otherwise the typed text would be
        // joined to it.
        edit->SetText(QString());
        edit->selectAll();
        Type(step.typed);
        EXPECT_EQ(Rows(), step.rows) << step.typed.toStdString();
        EXPECT_EQ(list->isVisible(), !step.rows.isEmpty()) << step.typed.toStdString();
    }
}

TEST_F(ACEditTest, LatinMatchesAnywhereWithoutRegardToCase)
{
    Type(QStringLiteral("lp"));
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(rows.contains(QStringLiteral("ALPINE")));
    // The h is added to the text already there, so the search is for lph, which leaves Alpha and
    // drops ALPINE.
    Type(QStringLiteral("h"));
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("Alpha")});
}

TEST_F(ACEditTest, AnInputMethodCompositionTakesPartInTheSearch)
{
    Commit(edit, QStringLiteral("서울"));
    Preedit(edit, QStringLiteral("ㄱ"));
    // The composition is not in text() yet, but the search uses both parts joined: 서울 and ㄱ find
    // two names, and once the composition has become 경 only one is left.
    EXPECT_EQ(edit->text(), QStringLiteral("서울"));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("대서울건설"), QStringLiteral("서울경찰")}));
    Preedit(edit, QStringLiteral("경"));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("서울경찰")}));
    Commit(edit, QStringLiteral("경"));
    EXPECT_EQ(edit->text(), QStringLiteral("서울경"));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("서울경찰")}));
}

TEST_F(ACEditTest, NavigationKeysPutTheRowTextIntoTheField)
{
    Type(QStringLiteral("ㄱ")); // six rows, the first selected
    dlg->notices.clear();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(list->SelectedRow(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("강남퀵"));
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_TRUE(edit->isModified());
    EXPECT_EQ(edit->m_nSelValue, 12);
    // Stepping to a row puts its text into the field, which sends the change notice first and the
    // select notice after it.
    EXPECT_EQ(dlg->codes(), (std::vector<int>{ACN_CHANGE, ACN_SELECT}));
    EXPECT_EQ(list->HighlightPattern(), QStringLiteral("ㄱ")); // the typed part stays
    EXPECT_EQ(list->Count(), 6);                             // no refilter while stepping

    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_EQ(edit->text(), QStringLiteral("깋상사"));
    QTest::keyClick(edit, Qt::Key_Down); // wraps to the first row
    EXPECT_EQ(list->SelectedRow(), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("가나물산"));
    QTest::keyClick(edit, Qt::Key_Up); // and back to the last
    EXPECT_EQ(list->SelectedRow(), 5);
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(list->SelectedRow(), 0);
    QTest::keyClick(edit, Qt::Key_PageDown);
    // The page keys stop at the ends of the list, whereas Up and Down wrap around.
    EXPECT_EQ(list->SelectedRow(), 5); // not above the last row
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(list->SelectedRow(), 0);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(ACEditTest, EnterTakesTheRowBeforeTheParentIsTold)
{
    Type(QStringLiteral("ㄱ"));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    dlg->notices.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_FALSE(dlg->notices.empty());
    // The last notice shows value 16 and the full name, so the row was already in the field when
    // the parent heard of ACN_ENTER. A parent can read the choice straight from the field in its
    // handler.
    const Notice& enter = dlg->notices.back();
    EXPECT_EQ(enter.code, ACN_ENTER);
    EXPECT_EQ(enter.ctrlId, kFieldId);
    EXPECT_EQ(enter.selValue, 16);
    EXPECT_EQ(enter.text, QStringLiteral("고려택배"));
    EXPECT_EQ(edit->GetText(), QStringLiteral("고려택배"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(edit->hasFocus()); // consumed by the parent
    EXPECT_EQ(dlg->okClicks, 0);
}

TEST_F(ACEditTest, KeysThatEndTheChoice)
{
    // While the list is open, these keys belong to the field: the default button is not pressed
    // and Escape does not close the dialog. A parent that declines ACN_ENTER lets the focus move
    // on, and Escape moves it without sending ACN_ENTER at all.
    struct Case {
        const char* name;
        Qt::Key key;
        long answer;
        bool enterSent;
        bool focusMoves;
    };
    const Case cases[] = {
        {"enter, parent consumes", Qt::Key_Return, 1, true, false},
        {"enter, parent declines", Qt::Key_Return, 0, true, true},
        {"keypad enter", Qt::Key_Enter, 0, true, true},
        {"tab, parent consumes", Qt::Key_Tab, 1, true, false},
        {"tab, parent declines", Qt::Key_Tab, 0, true, true},
        {"escape", Qt::Key_Escape, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->SetText(QString());
        edit->selectAll();
        Type(QStringLiteral("강"));
        ASSERT_TRUE(list->isVisible());
        dlg->notices.clear();
        dlg->enterAnswer = c.answer;
        QTest::keyClick(edit, c.key);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(!dlg->notices.empty() && dlg->notices.back().code == ACN_ENTER, c.enterSent);
        EXPECT_EQ(dlg->next->hasFocus(), c.focusMoves);
        EXPECT_EQ(dlg->okClicks, 0);
        EXPECT_TRUE(dlg->isVisible());
        if (c.enterSent) {
            EXPECT_EQ(edit->m_nSelValue, 12);
        }
    }
}

// With the list closed the same keys do their usual dialog work and no ACN_ENTER is sent. Escape
// comes last because it closes the dialog.
TEST_F(ACEditTest, WithTheListClosedDialogKeysReachTheDialog)
{
    auto enterSent = [&] {
        for (const Notice& n : dlg->notices)
            if (n.code == ACN_ENTER)
                return true;
        return false;
    };
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dlg->okClicks, 1);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(dlg->next->hasFocus());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_FALSE(enterSent());
}

TEST_F(ACEditTest, EmptiedTextStandsForNoCandidate)
{
    Type(QStringLiteral("강"));
    EXPECT_EQ(edit->m_nSelValue, 12);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_FALSE(list->isVisible());
    // -1 stands for no candidate, both for an emptied field and for a text without matches. The
    // value is already reset when the change notice goes out, so a parent does not see the old 12.
    EXPECT_EQ(edit->m_nSelValue, -1);
    ASSERT_FALSE(dlg->notices.empty());
    EXPECT_EQ(dlg->notices.back().code, ACN_CHANGE);
    EXPECT_EQ(dlg->notices.back().selValue, -1);
    Type(QStringLiteral("없는회사"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(edit->m_nSelValue, -1);
}

TEST_F(ACEditTest, ClickingARowTakesIt)
{
    Type(QStringLiteral("ㄱ"));
    // RowRect is measured inside the frame, so it is shifted by the one-pixel border to get widget
    // coordinates for the mouse.
    const QRect row = list->RowRect(2).translated(1, 1);
    QApplication::processEvents();
    ASSERT_TRUE(list->isVisible());
    MouseMove(list, row.center());
    // Hovering alone moves the selection. The click on row 3 below then takes that row and not the
    // one hovered before.
    EXPECT_EQ(list->SelectedRow(), 2);
    dlg->notices.clear();
    QTest::mouseClick(list, Qt::LeftButton, {}, list->RowRect(3).translated(1, 1).center());
    EXPECT_EQ(edit->text(), QStringLiteral("과일나라"));
    EXPECT_EQ(edit->m_nSelValue, 17);
    ASSERT_FALSE(dlg->notices.empty());
    EXPECT_EQ(dlg->notices.back().code, ACN_ENTER);
    EXPECT_FALSE(list->isVisible());

    edit->selectAll();
    Type(QStringLiteral("강"));
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list, Qt::RightButton, {}, list->RowRect(0).translated(1, 1).center());
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ACEditTest, MovingTheDialogHidesTheList)
{
    Type(QStringLiteral("ㄱ"));
    ASSERT_TRUE(list->isVisible());
    dlg->move(dlg->pos() + QPoint(30, 10));
    // Move events may arrive later than the call to move(), so the test waits up to a second for
    // the list to go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 1000));
}

TEST_F(ACEditTest, LosingTheFocusHidesTheListAndRestoresTheCue)
{
    Type(QStringLiteral("ㄱ"));
    ASSERT_TRUE(list->isVisible());
    dlg->next->setFocus();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("ㄱ"));
    edit->setFocus();
    edit->selectAll();
    // Emptying the field while it has the focus does not bring the cue back by itself; that
    // happens when the focus leaves.
    QTest::keyClick(edit, Qt::Key_Delete);
    dlg->next->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("업체명"));
    EXPECT_TRUE(edit->IsCueStyle());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(edit->m_nSelValue, -1);
}

TEST_F(ACEditTest, RemoveAllDataEmptiesTheList)
{
    Type(QStringLiteral("ㄱ"));
    // The matches go together with the candidates, because a row left in the list would refer to a
    // candidate that is gone. Selection queries then give -1 and an empty text.
    edit->RemoveAllData();
    EXPECT_EQ(list->CandidateCount(), 0);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->GetSelectedValue(), -1);
    EXPECT_EQ(list->GetSelectedText(), QString());
    Type(QStringLiteral("강"));
    EXPECT_FALSE(list->isVisible());
}

// A list of many matches, driven through its own interface.
class ACListTest : public ACEditTest
{
protected:
    void SetUp() override
    {
        ACEditTest::SetUp();
        edit->RemoveAllData();
        // Values run from 100 to 159 and the number is padded to two digits, so the sorted order
        // equals the numeric one and row n holds value 100 + n.
        for (int i = 0; i < 60; ++i)
            edit->AddData(std::make_unique<CAData>(100 + i, QStringLiteral("퀵%1").arg(i, 2, 10, QLatin1Char('0'))));
    }
};

TEST_F(ACListTest, NineOrMoreMatchesShowEightRowsAndAScrollBar)
{
    ASSERT_EQ(list->FindString(-1, QStringLiteral("퀵")), 1);
    EXPECT_EQ(list->Count(), 60);
    EXPECT_EQ(list->VisibleRows(), 8);
    EXPECT_EQ(list->height(), list->RowHeight() * 8 + 2);
    EXPECT_TRUE(list->ScrollBar()->isVisible());
    // The scroll bar holds the index of the top row, so its maximum is 60 matches - 8 visible rows
    // = 52.
    EXPECT_EQ(list->ScrollBar()->maximum(), 52);
    EXPECT_EQ(list->ScrollBar()->pageStep(), 8);
    // FindString itself selects nothing. It is typing in the field that selects the first row.
    EXPECT_EQ(list->SelectedRow(), -1);

    EXPECT_EQ(list->SelectByKey(Qt::Key_Up), QStringLiteral("퀵59")); // from no selection: the last
    EXPECT_EQ(list->TopIndex(), 52);
    EXPECT_EQ(list->SelectByKey(Qt::Key_Down), QStringLiteral("퀵00")); // wraps
    EXPECT_EQ(list->TopIndex(), 0);
    list->SelectByKey(Qt::Key_PageDown);
    EXPECT_EQ(list->SelectedRow(), 8);
    // Page Down goes from row 0 to row 8, and the list scrolls just far enough to show it, leaving
    // rows 1 to 8 in view.
    EXPECT_EQ(list->TopIndex(), 1);
    // Scrolling with the bar changes the view but not the selection, which stays on row 8 even
    // though it is out of sight.
    list->ScrollBar()->setValue(40);
    EXPECT_EQ(list->TopIndex(), 40);
    EXPECT_EQ(list->GetSelectedText(), QStringLiteral("퀵08"));
    EXPECT_EQ(list->GetSelectedValue(), 108);
}

TEST_F(ACListTest, DownFromNoSelectionTakesTheFirstRow)
{
    ASSERT_EQ(list->FindString(-1, QStringLiteral("퀵1")), 1);
    EXPECT_EQ(list->Count(), 10);
    EXPECT_EQ(list->SelectByKey(Qt::Key_Down), QStringLiteral("퀵10"));
}

TEST_F(ACListTest, NothingToSearchKeepsTheMatches)
{
    ASSERT_EQ(list->FindString(-1, QStringLiteral("퀵1")), 1);
    // An empty search text returns -1 and hides the list but leaves the ten earlier matches in it,
    // so a caller must look at the result before using Count().
    EXPECT_EQ(list->FindString(-1, QString()), -1);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->Count(), 10);
    // The last index is 59, so a start of 60 leaves nothing to search and also returns -1.
    EXPECT_EQ(list->FindString(60, QStringLiteral("퀵")), -1);
    // The result 1 says that a search took place and not that it found something: here it comes
    // with zero matches and a hidden list.
    EXPECT_EQ(list->FindString(-1, QStringLiteral("없음")), 1);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_FALSE(list->isVisible());
    // Searching after a start index skips the candidates before it.
    ASSERT_EQ(list->FindString(49, QStringLiteral("퀵")), 1);
    // The start index itself is excluded: starting from 49 leaves candidates 50 to 59. That is why
    // -1 searches the whole list.
    EXPECT_EQ(list->Count(), 10);
    EXPECT_EQ(list->MatchAt(0)->m_strText, QStringLiteral("퀵50"));
}

TEST_F(ACListTest, TypingAfterScrollingSelectsTheFirstRowAtOnce)
{
    edit->RemoveAllData();
    for (int i = 0; i < 200; ++i)
        edit->AddData(std::make_unique<CAData>(i, QStringLiteral("퀵%1").arg(i, 3, 10, QLatin1Char('0'))));
    Type(QStringLiteral("퀵"));
    // 200 matches - 8 visible rows = 192, the lowest scroll position, so the next selection has
    // the longest way back to the top.
    list->ScrollBar()->setValue(192);
    ASSERT_EQ(list->TopIndex(), 192);
    list->m_nScrollStepMs = 1000; // a long walk must not be animated
    QElapsedTimer timer;
    timer.start();
    Type(QStringLiteral("1")); // 100 matches
    // With 1000 ms for a step, a single animated step would already break this limit, so the jump
    // to the first row has to skip the animation.
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(list->Count(), 100);
    EXPECT_EQ(list->SelectedRow(), 0);
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(edit->m_nSelValue, 100);
}

TEST_F(ACListTest, AResizedListKeepsItsSize)
{
    Type(QStringLiteral("퀵"));
    // A small square just inside the bottom right corner, where a press starts resizing the list
    // instead of choosing a row.
    const QRect corner(list->width() - 6, list->height() - 6, 4, 4);
    QTest::mousePress(list, Qt::LeftButton, {}, corner.center());
    // Built by hand because the helper above sends a move without a button, while a drag needs the
    // left button held.
    QMouseEvent move(QEvent::MouseMove, QPointF(corner.center() + QPoint(40, 30)),
                     QPointF(list->mapToGlobal(corner.center() + QPoint(40, 30))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(list, &move);
    QTest::mouseRelease(list, Qt::LeftButton, {}, corner.center() + QPoint(40, 30));
    const QSize grown = list->size();
    // The drag adds its 40 and 30 pixels to the default size. The ten matches of the next search
    // would give the default height again, so an unchanged size shows that the user's choice is
    // kept.
    EXPECT_EQ(grown, QSize(edit->width() + 40, list->RowHeight() * 8 + 2 + 30));
    Type(QStringLiteral("1"));
    EXPECT_EQ(list->size(), grown);
}

TEST(ACEditCombo, TheEditPartOfAComboBox)
{
    NotifyDialog dlg;
    auto* combo = new QComboBox(&dlg);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("최근1"), QStringLiteral("최근2")});
    // Created without a parent because setLineEdit hands it over to the combo box. It is placed
    // there before Init, which then reports the combo kind and takes the whole box as the field's
    // widget.
    auto* field = new CACEdit;
    combo->setLineEdit(field);
    dlg.layout()->addWidget(combo);
    ASSERT_EQ(field->Init(55, &dlg, nullptr, QString(), RGB(255, 255, 255), 12), 1);
    EXPECT_EQ(field->Kind(), CACEdit::KindCombo);
    EXPECT_EQ(field->FieldWidget(), combo);
    field->AddData(std::make_unique<CAData>(1, QStringLiteral("강남")));
    field->AddData(std::make_unique<CAData>(2, QStringLiteral("강북")));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    field->setFocus();
    Commit(field, QStringLiteral("강"));
    ASSERT_TRUE(field->ListWnd()->isVisible());
    // The list is as wide as the whole combo box and not just its edit part. Opening the box's own
    // popup hides it, so the two are not open together.
    EXPECT_EQ(field->ListWnd()->width(), combo->width());
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), QStringLiteral("강북"));
    combo->showPopup();
    EXPECT_FALSE(field->ListWnd()->isVisible());
    combo->hidePopup();
}

} // namespace

namespace {

TEST_F(ACListTest, MatchesAreSortedLikeTheUserLocaleNotInTheOrderAdded)
{
    edit->RemoveAllData();
    const char* texts[] = {"beta", "ALPINE", "가방", "alpha", "Alpha", "1004퀵"};
    for (int i = 0; i < 6; ++i)
        edit->AddData(std::make_unique<CAData>(i, QString::fromUtf8(texts[i])));
    ASSERT_EQ(list->FindString(-1, QStringLiteral("a")), 1);
    // By character code ALPINE would come first, since capitals sort before small letters. Locale
    // order compares the letters first and lets case decide only between equal words, so alpha
    // stands before Alpha and both before ALPINE.
    EXPECT_EQ(Rows(), (QStringList{"alpha", "Alpha", "ALPINE", "beta"}));
    ASSERT_EQ(list->FindString(-1, QStringLiteral("4")), 1);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("1004퀵")}));
}

} // namespace

namespace {

TEST_F(ACEditTest, TheListPaintsItsFrameSelectionAndMatch)
{
    Type(QStringLiteral("ㄱ"));
    QTest::keyClick(edit, Qt::Key_Down); // row 1 selected
    const QImage image = list->grab().toImage();
    const int rowHeight = list->RowHeight();
    EXPECT_EQ(image.pixelColor(0, 0), GetSysColor(COLOR_WINDOWTEXT));       // one-pixel frame
    // Row 1 starts below the one-pixel frame and one row height, and one more pixel keeps the
    // sample clear of the row's edge. The sample at x = 1 is the first column inside the frame.
    EXPECT_EQ(image.pixelColor(1, 1 + rowHeight + 1), QColor(128, 230, 250)); // selection from x = 0
    EXPECT_EQ(image.pixelColor(1, 1 + 1), GetSysColor(COLOR_WINDOW));         // unselected row
    // The typed part is drawn in the match colour somewhere in the first row.
    bool matchColour = false;
    for (int y = 1; y < 1 + rowHeight && !matchColour; ++y)
        for (int x = 1; x < image.width() / 2 && !matchColour; ++x)
            matchColour = image.pixelColor(x, y) == QColor(0, 128, 198);
    EXPECT_FALSE(matchColour) << "a lone initial highlights nothing";

    edit->SetText(QString());
    edit->selectAll();
    Type(QStringLiteral("가나"));
    const QImage typed = list->grab().toImage();
    int matchPixels = 0;
    // Only the left half of the first row is scanned, where its text begins. The check asks for
    // some pixels of exactly this colour and not for a number, since the count depends on the
    // font.
    for (int y = 1; y < 1 + rowHeight; ++y)
        for (int x = 1; x < typed.width() / 2; ++x)
            matchPixels += typed.pixelColor(x, y) == QColor(0, 128, 198);
    EXPECT_GT(matchPixels, 0);
}

} // namespace
