#include "core/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, CountsBytesAsTheKoreanAnsiCodePage)
{
    struct Case {
        const char16_t* text;
        int bytes;
    } const cases[] = {
        {u"", 0},
        {u"ABC 123", 7},
        {u"\n", 1},
        {u"가나다", 6},
        {u"안녕하세요 Hello", 16},
        {u"똠방각하", 8},        // syllables outside the 2,350 of KS X 1001
        {u"★※①→", 8},          // KS X 1001 symbols
        {u"\u24E2패스", 6},
        {u"é", 1},              // not in CP949: "?"
        {u"😀", 1},             // one "?" for the whole surrogate pair
        {u"\xD800", 1},         // a lone surrogate
        {u"가é😀A", 5},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(WideToAnsi(text).size(), c.bytes) << text.toStdString();
    }
}

TEST(CodePage, ConvertsToTheCodePageBytesWithQuestionMarksForTheRest)
{
    EXPECT_EQ(WideToAnsi(u"가A"_qs), QByteArray("\xB0\xA1" "A"));
    EXPECT_EQ(WideToAnsi(u"é가😀"_qs), QByteArray("?\xB0\xA1?"));
    EXPECT_EQ(WideToAnsi(u"똠"_qs), QByteArray("\x8C\x63")); // extended Hangul area of CP949
}

TEST(CodePage, ReadsBackTextAndDropsACharacterCutInHalf)
{
    const QString text = u"배차 완료 ★ Seoul 02-123-4567"_qs;
    EXPECT_EQ(AnsiToWide(WideToAnsi(text)), text);
    EXPECT_EQ(AnsiToWide(QByteArray()), QString());

    // A message cut to a byte limit inside a double-byte character.
    const QByteArray bytes = WideToAnsi(u"가나다"_qs);
    EXPECT_EQ(AnsiToWide(bytes.left(5)), u"가나"_qs);
    EXPECT_EQ(AnsiToWide(bytes.left(1)), QString());

    EXPECT_EQ(AnsiToWide(QByteArray("A\xFF" "B")), u"A?B"_qs);
    EXPECT_EQ(AnsiToWide(QByteArray("A\x80" "B")), u"A?B"_qs);
}

} // namespace
