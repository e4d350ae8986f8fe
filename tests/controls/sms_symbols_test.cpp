// SMS message byte limit, the symbol picker and the saved-message cards.
#include "controls/CCellChar.h"
#include "controls/CCellWnd.h"
#include "controls/CDlgChar.h"
#include "mainframe/CPaneSms.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

namespace {

// Drives the SMS pane, its symbol picker and the message cards as a user would, with typed text,
// clicks and keys, and checks the results in the widgets. Length is counted in code page bytes,
// not characters, and a message may hold 80. A symbol clicked in the picker goes into the pane at
// the caret, and the pane then cuts the text and updates its counter. Cards report clicks to their
// parent as window messages, which a recording parent collects.
QString Repeat(const QString& s, int n) { return s.repeated(n); }

// The text is set first because setPlainText resets the caret. textCursor returns a copy, so the
// moved cursor has to be handed back to take effect.
void SetMessage(CPaneSms& pane, const QString& text, int caret)
{
    pane.MessageEdit()->setPlainText(text);
    QTextCursor c = pane.MessageEdit()->textCursor();
    c.setPosition(caret);
    pane.MessageEdit()->setTextCursor(c);
}

// deleteLater acts when a DeferredDelete event is handled, and no event loop runs in these tests.
// Sending those events by hand makes a pending deletion happen now.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A parent window that records the messages its children send.
class Recorder : public QWidget {
public:
    struct Msg {
        int message;
        quintptr wParam;
    };
    // Messages in order of arrival, so tests can check both their number and their sequence.
    QList<Msg> got;

protected:
    bool event(QEvent* e) override
    {
        // The type is compared before the cast, since other Qt events arrive here as well and go
        // on to QWidget.
        if (e->type() == CWindowMessage::EventType()) {
            auto* m = static_cast<CWindowMessage*>(e);
            got.push_back({m->message, m->wParam});
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(SmsBytes, CountsAndCounterText)
{
    const QString hangul10 = QStringLiteral("가나다라마바사아자차");
    // Hangul and the listed symbols take two bytes, ASCII one. The symbols case is 3 x 2 for the
    // stars and the mark, 1 for the space and 2 for the last sign, so 9. A character outside the
    // code page counts as one byte, even an emoji made of two UTF-16 units. The count is padded to
    // two places.
    struct Case {
        const char* name;
        QString text;
        const char* counter;
    } cases[] = {
        {"empty", QString(), " 0/80"},
        {"40 Hangul", Repeat(QStringLiteral("한"), 40), "80/80"},
        {"80 ASCII", Repeat(QStringLiteral("a"), 80), "80/80"},
        {"10 Hangul 5 digits", hangul10 + QStringLiteral("12345"), "25/80"},
        {"symbols", QStringLiteral("☆★※ ㈜"), " 9/80"},
        {"not in the code page", QStringLiteral("😀é"), " 2/80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCellWnd::CounterText(c.text), QString::fromUtf8(c.counter));
    }
    EXPECT_EQ(CPaneSms::AnsiLength(hangul10), 20);
}

TEST(SmsBytes, CutsBetweenCharacters)
{
    const QString h39 = Repeat(QStringLiteral("가"), 39);
    // The straddling case has 1 + 39 x 2 = 79 bytes; the next syllable would make 81, so it is
    // dropped and 79 remain. In the surrogate case the first emoji is byte 80 and stays with both
    // its units, while the second goes.
    struct Case {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"41 Hangul", Repeat(QStringLiteral("가"), 41), Repeat(QStringLiteral("가"), 40)},
        {"81 ASCII", Repeat(QStringLiteral("x"), 81), Repeat(QStringLiteral("x"), 80)},
        {"syllable across the limit", QStringLiteral("a") + h39 + QStringLiteral("나"), QStringLiteral("a") + h39},
        {"fits", QStringLiteral("a") + h39, QStringLiteral("a") + h39},
        {"surrogate pair kept whole", Repeat(QStringLiteral("x"), 79) + QStringLiteral("😀😀"),
         Repeat(QStringLiteral("x"), 79) + QStringLiteral("😀")},
        {"symbols", Repeat(QStringLiteral("★"), 41), Repeat(QStringLiteral("★"), 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cut = CPaneSms::CutToBytes(c.text, 80);
        EXPECT_EQ(cut, c.expected);
        // The limit is an upper bound: a cut may end at 79 when a two-byte character does not fit.
        EXPECT_LE(CPaneSms::AnsiLength(cut), 80);
    }
}

// The text is inserted first and the whole message cut afterwards, so what gets lost is the end of
// the message and not necessarily the inserted text.
TEST(SmsPane, InsertTextAtCaretAndCut)
{
    CPaneSms pane;
    // Room left: inserted at the caret, counted, caret after it.
    SetMessage(pane, QStringLiteral("안녕 abc"), 2);
    pane.InsertText(QStringLiteral("★"));
    EXPECT_EQ(pane.MessageEdit()->toPlainText(), QStringLiteral("안녕★ abc"));
    EXPECT_EQ(pane.MessageEdit()->textCursor().position(), 3);
    // Two syllables, the star, a space and three letters: 4 + 2 + 1 + 3 = 10 bytes.
    EXPECT_EQ(pane.m_strCount, "10/80");
    EXPECT_EQ(pane.m_strMessage, QStringLiteral("안녕★ abc"));

    // 79 bytes and a symbol in the middle: the end of the message goes.
    SetMessage(pane, Repeat(QStringLiteral("a"), 79), 10);
    // 79 + 2 = 81 bytes, one too many, so the last "a" goes and 68 of the 69 behind the caret
    // remain. The result is 80 bytes but 79 characters.
    pane.InsertText(QStringLiteral("★"));
    EXPECT_EQ(pane.MessageEdit()->toPlainText(),
              Repeat(QStringLiteral("a"), 10) + QStringLiteral("★") + Repeat(QStringLiteral("a"), 68));
    EXPECT_EQ(pane.m_strCount, "80/80");
    EXPECT_EQ(pane.MessageEdit()->textCursor().position(), 79); // position 80 lies past the end

    // A syllable that would straddle byte 80 is dropped whole.
    const QString before = QStringLiteral("a") + Repeat(QStringLiteral("가"), 39);
    // The caret stands at the end here, so the inserted syllable is itself the part that gets cut.
    SetMessage(pane, before, int(before.size()));
    pane.InsertText(QStringLiteral("나"));
    EXPECT_EQ(pane.MessageEdit()->toPlainText(), before);
    EXPECT_EQ(pane.m_strCount, "79/80");

    // Replacing a selection.
    pane.MessageEdit()->setPlainText(QStringLiteral("abcdef"));
    QTextCursor c = pane.MessageEdit()->textCursor();
    c.setPosition(1);
    // KeepAnchor leaves the anchor at 1 and moves the caret to 4, which selects "bcd". The symbol
    // takes its place, leaving 1 + 2 + 2 = 5 bytes.
    c.setPosition(4, QTextCursor::KeepAnchor);
    pane.MessageEdit()->setTextCursor(c);
    pane.InsertText(QStringLiteral("※"));
    EXPECT_EQ(pane.MessageEdit()->toPlainText(), QStringLiteral("a※ef"));
    EXPECT_EQ(pane.m_strCount, " 5/80");
}

TEST(SmsPane, UpdateSendCountCountsTheList)
{
    CPaneSms pane;
    pane.m_strNumber = QStringLiteral("010");
    // The repeated number is deliberate: entries are counted as they stand, without removing
    // duplicates.
    pane.RecipientList()->addItems({"010-1111-2222", "010-1111-2222", "011-222-3333"});
    pane.UpdateSendCount();
    EXPECT_EQ(pane.m_nSendCount, 3);
    // Updating the count also empties the number field, so a caller that still needs the number
    // must read it first.
    EXPECT_TRUE(pane.m_strNumber.isEmpty());
    pane.RecipientList()->clear();
    pane.UpdateSendCount();
    EXPECT_EQ(pane.m_nSendCount, 0);
}

TEST(SymbolPicker, CellsAndPicking)
{
    CPaneSms pane;
    pane.move(100, 50);
    pane.show();
    // The caret stands between the two syllables, so the clicks below show that symbols go to the
    // caret and not to the end.
    SetMessage(pane, QStringLiteral("가나"), 1);
    pane.OnSymbol();
    CDlgChar* dlg = pane.CharDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    // The picker opens 10 pixels to the right of the pane and 6 below its top edge, in screen
    // coordinates.
    EXPECT_EQ(dlg->pos(), pane.mapToGlobal(QPoint(pane.width() + 10, 6)));

    const QList<CCellChar*> cells = dlg->findChildren<CCellChar*>();
    ASSERT_EQ(cells.size(), 70);
    for (int i : {0, 9, 10, 37, 69}) {
        // Cells are found by object name, 10000 plus their index. Index 37 is column 7 of row 3,
        // so it sits at (175, 75).
        auto* cell = dlg->findChild<CCellChar*>(QString::number(10000 + i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->pos(), QPoint((i % 10) * 25, (i / 10) * 25));
        EXPECT_EQ(cell->size(), QSize(25, 25));
    }
    EXPECT_EQ(dlg->findChild<CCellChar*>("10000")->Text(), QStringLiteral("☆"));
    EXPECT_EQ(dlg->findChild<CCellChar*>("10057")->Text(), QStringLiteral("㈜"));

    // Each click inserts at the caret; the last symbol is a space.
    auto* star = dlg->findChild<CCellChar*>("10001");
    QTest::mouseClick(star, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(star, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(dlg->findChild<CCellChar*>("10069"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pane.MessageEdit()->toPlainText(), QStringLiteral("가★★ 나"));
    // Two syllables and two stars at 2 bytes, plus the space: 9.
    EXPECT_EQ(pane.m_strCount, " 9/80");
    // The right button must leave the message alone.
    QTest::mouseClick(star, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(pane.MessageEdit()->toPlainText(), QStringLiteral("가★★ 나"));

    // One picker at a time; Enter keeps it, Escape destroys it and the pane forgets it.
    pane.OnSymbol();
    EXPECT_EQ(pane.CharDialog(), dlg);
    QTest::keyClick(dlg, Qt::Key_Return);
    // Run after Enter as well, so a deletion that was merely scheduled would show up in the next
    // check.
    FlushDeletes();
    ASSERT_EQ(pane.CharDialog(), dlg);
    EXPECT_TRUE(dlg->isVisible());
    QTest::keyClick(dlg, Qt::Key_Escape);
    // The dialog and its cells are gone after this, so dlg and star must not be used any more.
    FlushDeletes();
    EXPECT_EQ(pane.CharDialog(), nullptr);

    // A new picker opens at the pane's current place.
    pane.move(300, 120);
    pane.OnSymbol();
    ASSERT_NE(pane.CharDialog(), nullptr);
    EXPECT_NE(pane.CharDialog(), nullptr);
    EXPECT_EQ(pane.CharDialog()->pos(), pane.mapToGlobal(QPoint(pane.width() + 10, 6)));
}

TEST(SymbolCell, HoverFollowsThePointer)
{
    CCellChar cell(u'★');
    cell.show();
    QTest::mouseMove(&cell, QPoint(10, 10));
    EXPECT_TRUE(cell.IsHover());
    QEvent leave(QEvent::Leave);
    // The leave event is sent directly, which ends the hover without depending on where the real
    // pointer is.
    QCoreApplication::sendEvent(&cell, &leave);
    EXPECT_FALSE(cell.IsHover());
}

TEST(MessageCard, SelectionAndDoubleClick)
{
    Recorder view;
    auto* card = new CCellWnd;
    card->m_nMsgID = 42;
    card->m_strText = QStringLiteral("배차 완료되었습니다");
    // The control id becomes the object name: the first card id plus 42 gives "10042".
    card->Create(&view, CCellWnd::IDC_FIRST_CARD + 42);
    view.show();
    EXPECT_EQ(card->objectName(), "10042");
    EXPECT_EQ(card->size(), QSize(130, 150));
    // This pixel lies where the selection frame is drawn: white means not selected, brown means
    // selected.
    EXPECT_EQ(QColor(card->Picture().pixel(13, 80)), QColor(Qt::white));

    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(60, 60)); // already selected: nothing
    QTest::mouseDClick(card, Qt::LeftButton, {}, QPoint(60, 60));
    // Three mouse actions give two messages: the first click selects, the second changes nothing,
    // and the double click on the selected card reports just itself.
    ASSERT_EQ(view.got.size(), 2);
    EXPECT_EQ(view.got[0].message, UM_CELL_SELECTED);
    EXPECT_EQ(view.got[0].wParam, 42u);
    EXPECT_EQ(view.got[1].message, UM_CELL_DBLCLK);
    EXPECT_EQ(view.got[1].wParam, 42u);

    // The selection frame shows once the picture is redrawn; the view clears it.
    card->DrawCell();
    EXPECT_EQ(QColor(card->Picture().pixel(13, 80)), QColor(127, 63, 10));
    // Done by hand here in place of the view. Once the flag is cleared the card reports a
    // selection again, which makes the third message.
    card->m_bSelected = false;
    card->DrawCell();
    EXPECT_EQ(QColor(card->Picture().pixel(13, 80)), QColor(Qt::white));
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(view.got.size(), 3);
}
