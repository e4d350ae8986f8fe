// The cue-text field: cue shown while empty and unfocused, never read back
// as content, and its normal and focus backgrounds.
#include "controls/CJmEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

constexpr int kFieldId = 795;
const QString kCue = QStringLiteral("UserID");

// The field under test and a plain line edit that gives the focus somewhere to go. Both are
// children of the dialog, so Qt deletes them with it and the two pointers end when the form does.
struct Form : QDialog {
    Form()
    {
        edit = new CJmEdit(this);
        edit->setGeometry(10, 10, 150, 24);
        next = new QLineEdit(this);
        next->setGeometry(10, 40, 150, 24);
    }
    CJmEdit* edit = nullptr;
    QLineEdit* next = nullptr;
};

// Commits the text as an input method does, so composed Hangul such as 김접수 goes in whole without
// being split into key presses. sendEvent delivers at once, so the field can be read as soon as
// this returns.
void Type(QWidget* w, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

class JmEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<Form>();
        edit = form->edit;
        // Init returns 1 on success. A failed ASSERT in SetUp keeps the test body from running on
        // a field that was never set up.
        ASSERT_EQ(edit->Init(kFieldId, form.get(), kCue, RGB(255, 255, 255), 12, 0), 1);
        form->show();
        // Keyboard focus is settled only in an active window, so the focus checks below have to
        // wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Showing the dialog may give the focus to its first widget; moving it to the other one
        // makes each test start with the field unfocused.
        form->next->setFocus();
        ASSERT_TRUE(form->next->hasFocus());
    }
    // Focus and Leave are the two halves of a visit to the field. Each confirms that the focus
    // really moved, since the cue is swapped on that change.
    void Focus() { edit->setFocus(); ASSERT_TRUE(edit->hasFocus()); }
    void Leave() { form->next->setFocus(); ASSERT_FALSE(edit->hasFocus()); }

    // Owns the dialog and through it the field; edit below is a plain pointer into this form.
    std::unique_ptr<Form> form;
    CJmEdit* edit = nullptr;
};

TEST_F(JmEditTest, ShowsTheCueInCueStyleAndReadsEmpty)
{
    // text() gives what is on screen, the cue included, while GetText() gives the content, which
    // is empty as long as the cue stands there.
    EXPECT_EQ(edit->text(), kCue);
    EXPECT_TRUE(edit->IsCueStyle());
    EXPECT_TRUE(edit->font().italic());
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(192, 192, 192));
    EXPECT_EQ(edit->GetText(), QString());
    EXPECT_EQ(edit->objectName(), QString::number(kFieldId));
}

TEST_F(JmEditTest, FocusClearsTheCueAndLeavingRestoresIt)
{
    Focus();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_FALSE(edit->IsCueStyle());
    EXPECT_FALSE(edit->font().italic());
    EXPECT_EQ(edit->CurrentBackground(), edit->FocusBackground());
    Leave();
    EXPECT_EQ(edit->text(), kCue);
    EXPECT_TRUE(edit->IsCueStyle());
    EXPECT_EQ(edit->CurrentBackground(), RGB(255, 255, 255));
}

// What the operator leaves in the field and what the field then shows and gives.
TEST_F(JmEditTest, TypedTextAfterTheFocusLeaves)
{
    struct Case {
        QString typed;
        QString shown;
        QString read;
        bool cueStyle;
    };
    // The rows keep display and content apart. Reading trims before comparing with the cue, so "
    // UserID " reads as empty, yet it stays on screen as typed and in normal style. The comparison
    // minds case: "userid" is ordinary content.
    const Case cases[] = {
        {QStringLiteral("kim"), QStringLiteral("kim"), QStringLiteral("kim"), false},
        {QStringLiteral("  kim "), QStringLiteral("  kim "), QStringLiteral("kim"), false},
        {QStringLiteral("   "), kCue, QString(), true},            // blanks only: empty
        {kCue, kCue, QString(), true},                             // the cue typed by hand
        {QStringLiteral(" UserID "), QStringLiteral(" UserID "), QString(), false},
        {QStringLiteral("userid"), QStringLiteral("userid"), QStringLiteral("userid"), false},
        {QStringLiteral("김접수"), QStringLiteral("김접수"), QStringLiteral("김접수"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        Focus();
        // One form serves all the rows, so text left by the row before has to go first; otherwise
        // "  kim " would be added to "kim".
        edit->selectAll();
        edit->del();
        Type(edit, c.typed);
        Leave();
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(edit->GetText(), c.read);
        EXPECT_EQ(edit->IsCueStyle(), c.cueStyle);
    }
}

TEST_F(JmEditTest, SetTextShowsTextOrTheCue)
{
    edit->SetText(QStringLiteral("demo"));
    EXPECT_EQ(edit->text(), QStringLiteral("demo"));
    EXPECT_FALSE(edit->IsCueStyle());
    EXPECT_EQ(edit->GetText(), QStringLiteral("demo"));
    edit->SetText(QString());
    EXPECT_EQ(edit->text(), kCue);
    EXPECT_TRUE(edit->IsCueStyle());
}

TEST_F(JmEditTest, EmptyTextSetWhileFocusedShowsTheCueUntilTheFocusReturns)
{
    Focus();
    Type(edit, QStringLiteral("abc"));
    // Setting an empty text brings the cue back even though the field has the focus.
    edit->SetText(QString());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), kCue);
    EXPECT_TRUE(edit->IsCueStyle());
    EXPECT_EQ(edit->GetText(), QString());
    // The cue is cleared when the focus arrives, so the focus has to leave and come back before
    // the field is blank again.
    Leave();
    Focus();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_FALSE(edit->IsCueStyle());
}

TEST(JmEditColors, FocusBackgroundIsTenLighterAndStopsAt255)
{
    struct Case {
        COLORREF normal;
        COLORREF focus;
    };
    // Each channel gains 10 and stops at 255 by itself: 254 and 248 both end at 255 while 230
    // becomes 240. In the third row 244 gives 254, 245 reaches 255 exactly and 246 is cut from
    // 256.
    const Case cases[] = {
        {RGB(0, 0, 0), RGB(10, 10, 10)},
        {RGB(254, 230, 248), RGB(255, 240, 255)},
        {RGB(244, 245, 246), RGB(254, 255, 255)},
        {RGB(255, 255, 255), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        Form form;
        ASSERT_EQ(form.edit->Init(kFieldId, &form, kCue, c.normal, 10, 0), 1);
        EXPECT_EQ(form.edit->NormalBackground(), c.normal);
        EXPECT_EQ(form.edit->CurrentBackground(), c.normal);
        EXPECT_EQ(form.edit->FocusBackground(), c.focus);
    }
}

TEST(JmEditInit, FontsFollowThePointSizeAndAForeignDialogIsRefused)
{
    Form form;
    EXPECT_EQ(form.edit->FocusBackground(), RGB(0, 255, 0)); // before Init
    EXPECT_FALSE(form.edit->IsInitialised());
    QDialog other;
    // The dialog passed in must be the one that holds the field. A refusal returns 0 and leaves
    // the field uninitialised and without the cue, and a later Init with the right dialog still
    // works.
    EXPECT_EQ(form.edit->Init(kFieldId, &other, kCue, RGB(255, 255, 255), 12, 0), 0);
    EXPECT_FALSE(form.edit->IsInitialised());
    EXPECT_NE(form.edit->text(), kCue);

    ASSERT_EQ(form.edit->Init(kFieldId, &form, kCue, RGB(255, 255, 255), 16, 0), 1);
    EXPECT_TRUE(form.edit->IsInitialised());
    EXPECT_TRUE(form.edit->TextFont().bold());   // above 14 points
    EXPECT_FALSE(form.edit->CueFont().bold());
    EXPECT_TRUE(form.edit->CueFont().italic());
    // Both fonts have the same height, so only weight and slant change when cue and text swap.
    EXPECT_EQ(form.edit->TextFont().pixelSize(), form.edit->CueFont().pixelSize());

    // 14 points is the upper edge of the normal weight; 16 above is already bold.
    Form small;
    ASSERT_EQ(small.edit->Init(kFieldId, &small, kCue, RGB(255, 255, 255), 14, 0), 1);
    EXPECT_FALSE(small.edit->TextFont().bold());
    EXPECT_LT(small.edit->TextFont().pixelSize(), form.edit->TextFont().pixelSize());
}

} // namespace
