// Date and time fields as the operator types into them: a click selects the
// part under the pointer and the digits typed replace it.
#include "controls/CFormControls.h"

#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace {

// Clicks the middle of the character at `index` of the field's text.
void ClickAt(QDateTimeEdit& field, int index, int clicks = 1)
{
    auto* text = field.findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    text->setCursorPosition(index);
    // the caret's rectangle is centred on the gap before the character
    const QRect caret = text->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int half = text->fontMetrics().horizontalAdvance(text->text().at(index)) / 2;
    const QPoint at(caret.center().x() + half, text->height() / 2);
    for (int i = 0; i < clicks; ++i) {
        QTest::mouseClick(text, Qt::LeftButton, {}, at);
        QTest::qWait(10);
    }
}

TEST(DateSections, TheClickedPartTakesTheTypedDigits)
{
    struct Case {
        const char* name;
        bool withTime;
        int index;  // character clicked in "2026-12-16 14:35"
        int clicks;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"day 01", false, 9, 1, "01", "2026-12-01 00:00"},
        {"day's first digit clicked", false, 8, 1, "01", "2026-12-01 00:00"},
        {"day clicked twice", false, 9, 2, "01", "2026-12-01 00:00"},
        {"day 7 and Tab", false, 9, 1, "7\t", "2026-12-07 00:00"},
        {"month 03", false, 6, 1, "03", "2026-03-16 00:00"},
        {"year", false, 1, 1, "2025", "2025-12-16 00:00"},
        {"hour 09", true, 12, 1, "09", "2026-12-16 09:35"},
        {"minute 05", true, 15, 1, "05", "2026-12-16 14:05"},
    };
    for (const Case& c : cases) {
        QWidget owner;
        auto* grid = new QGridLayout(&owner);
        CFormControls form(&owner);
        QDateTimeEdit* field = form.AddDate(grid, 0, 0, 100, QStringLiteral("날짜"), c.withTime);
        field->setDateTime(QDateTime(QDate(2026, 12, 16), c.withTime ? QTime(14, 35) : QTime(0, 0)));
        owner.resize(320, 60);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        owner.activateWindow();
        ClickAt(*field, c.index, c.clicks);
        if (HasFatalFailure())
            return;
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), QString::fromLatin1(c.after))
            << c.name;
    }
}

// A drag keeps the text it chose.
TEST(DateSections, ADragKeepsItsSelection)
{
    QWidget owner;
    auto* grid = new QGridLayout(&owner);
    CFormControls form(&owner);
    QDateTimeEdit* field = form.AddDate(grid, 0, 0, 100, QStringLiteral("날짜"), false);
    field->setDate(QDate(2026, 12, 16));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    auto* text = field->findChild<QLineEdit*>();
    text->setFocus();
    text->setSelection(0, 7);
    QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(text->width() / 2, text->height() / 2));
    QTest::qWait(10);
    EXPECT_EQ(text->selectedText(), QStringLiteral("2026-12"));
}

} // namespace
