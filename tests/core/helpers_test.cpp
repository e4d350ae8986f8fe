/*
 * Checks helpers that turn numbers, phone numbers, car codes and resource ids into text, parse
 * typed money, and copy wide text into fixed buffers. Where two functions share a money rule, one
 * table drives both, so they have to change together. Parsing is lenient: text without a leading
 * number gives 0 and no error.
 */
#include "core/ResourceStrings.h"
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

using namespace std::literals;

namespace {

// Used in both directions: the text is the expected output when formatting and the input when
// parsing.
struct MoneyText {
    int value;
    const char* text;
};

TEST(Money, FormatsGroupsFromTheRightWithTheSignInFront)
{
    // INT_MIN is the hard case, because its magnitude 2,147,483,648 does not fit in an int and
    // plain negation would overflow.
    const MoneyText cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-123, "-123"},
        {12345, "12,345"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-999999, "-999,999"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMoney(c.value), QString::fromUtf8(c.text)) << c.value;
        EXPECT_EQ(FormatAmount(c.value), QString::fromUtf8(c.text)) << c.value;
    }
    // These two write bare digits without group separators.
    EXPECT_EQ(IntToText(-1234567), "-1234567");
    EXPECT_EQ(NumToText(INT_MIN), "-2147483648");
}

TEST(Money, ParsesTypedTextByTheLeadingSignAndDigits)
{
    // A "-" as the very first character sets the sign; then dashes and commas are dropped and the
    // leading digits are read. "-12-34" thus becomes a negative 1234, while the space in "12 34"
    // stops the reading at 12.
    const MoneyText cases[] = {
        {1234, "1,234"},
        {-1234, "-1,234"},
        {1234, "1,234원"},
        {0, ""},
        {0, "원"},
        {0, "(1,000)"},   // "(" is kept and stops the reading
        {500, " -500"},   // the sign counts only as the very first character
        {1234, "12-34"},  // every "-" is dropped
        {-1234, "-12-34"},
        {1000, "1,000)"},
        {42, "  42  "},
        {42, "+42"},
        {12, "12 34"},
        {-7, "-\t7"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ParseMoney(text), c.value) << c.text;
        EXPECT_EQ(ParseAmount(text), c.value) << c.text;
    }
}

TEST(Money, ValuesBeyondThirtyTwoBitsSaturateAndTheExtremesRoundTrip)
{
    // Formatting and parsing must undo each other up to both limits.
    for (int v : {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX})
        EXPECT_EQ(ParseMoney(FormatMoney(v)), v) << v;
    const MoneyText cases[] = {
        {INT_MAX, "2,147,483,648"},
        {INT_MAX, "4294967297"},                   // would wrap to 1 if truncated
        {INT_MIN, "-2,147,483,649"},
        {INT_MIN, "-99999999999999999999999999"},
        {INT_MAX, "99999999999999999999999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMoney(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Money, FloatReadingKeepsTheSameRuleWithADecimalPart)
{
    // Dropping dashes turns "1e-3" into 1e3, hence 1000. An exponent without digits is ignored, so
    // "2e" gives 2.
    struct Case {
        float value;
        const char* text;
    } const cases[] = {
        {1234.5f, "1,234.5"},
        {-1234.5f, "-1,234.5"},
        {0.25f, ".25원"},
        {3.0f, "3."},
        {0.0f, ""},
        {0.0f, "(1.5)"},
        {1.5f, " -1.5"},
        {1500.0f, "1.5e3"},
        {1000.0f, "1e-3"}, // "-" is dropped here as well
        {2.0f, "2e"},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ParseMoneyFloat(QString::fromUtf8(c.text)), c.value) << c.text;
    // 1e39 is beyond the float range of about 3.4e38 and becomes infinity instead of stopping at a
    // largest value.
    EXPECT_TRUE(std::isinf(ParseMoneyFloat("1e39")));
    EXPECT_LT(ParseMoneyFloat("-1e39"), 0.0f);
}

struct PhoneCase {
    const char* input;
    const char* formatted;
};

TEST(Phone, FormatsWithDashesByLengthAndPrefix)
{
    // Parentheses, dashes and commas are removed first, then the last four digits are split off.
    // The area part takes two digits after 02, four for 0505 and otherwise three: 0505123456
    // becomes 0505-12-3456. Spaces are not removed, so "02 1234 5678" comes back unchanged.
    const PhoneCase cases[] = {
        {"0212345678", "02-1234-5678"},
        {"021234567", "02-123-4567"},
        {"01012345678", "010-1234-5678"},
        {"0311234567", "031-123-4567"},
        {"05051234567", "0505-123-4567"},
        {"0505123456", "0505-12-3456"},
        {"050512345", "0505-1-2345"},
        {"15881234", "1588-1234"},
        {"1234567", "123-4567"},
        {"12345", "1-2345"},
        {"1234", "1234"},
        {"123456789012", "123456789012"},
        {"", ""},
        {"(02)123-4567", "02-123-4567"},
        {"010-1234-5678", "010-1234-5678"},
        {"02 1234 5678", "02 1234 5678"},
        {"02,1234,5678", "02-1234-5678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPhone(QString::fromUtf8(c.input)), QString::fromUtf8(c.formatted)) << c.input;
}

TEST(Phone, StripsPunctuationOrKeepsOnlyDigits)
{
    EXPECT_EQ(StripPhone("010-1234-5678"), "01012345678");
    // The space survives here too; only DigitsOnly removes it.
    EXPECT_EQ(StripPhone("(02) 123-4567,"), "02 1234567");
    EXPECT_EQ(DigitsOnly("(02) 123-4567 내선 12"), "02123456712");
    EXPECT_EQ(DigitsOnly("０１０"), ""); // full-width digits are not "0" to "9"
}

TEST(CarType, NamesTheSixKindsAndDashesTheRest)
{
    // The position in the list is the code, so the order matters.
    const QStringList names = {"오토", "다마", "라보", "밴", "지하철", "트럭"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(GetCarTypeName(i), names[i]);
    for (int code : {-1, 6, 100, INT_MIN, INT_MAX})
        EXPECT_EQ(GetCarTypeName(code), " - ") << code;
}

// A buffer with guard units on both sides, to see any write out of bounds.
struct GuardedBuffer {
    // A nonzero guard cannot be mistaken for a terminator.
    static constexpr char16_t kGuard = 0xBEEF;
    char16_t units[16];
    explicit GuardedBuffer() { std::fill(std::begin(units), std::end(units), kGuard); }
    char16_t* data() { return units + 2; }
    QString text() const { return QString::fromUtf16(units + 2); }
    bool guardsIntact(int capacityUnits) const
    {
        // Looks at the first unit past the capacity. With two leading guards in 16 units, the
        // capacity may be at most 13.
        return units[0] == kGuard && units[1] == kGuard && units[2 + capacityUnits] == kGuard;
    }
};

TEST(CopyWideBounded, CopiesWithinCountAndBufferAndAlwaysTerminates)
{
    // A count of -1 takes the whole source. The size is in bytes and one unit is kept for the
    // terminator: 10 bytes are 5 units, so 4 are copied, and the result does not count the
    // terminator. A surrogate pair is copied whole or left out, which is why "abc" plus a pair
    // yields 3.
    struct Case {
        int count;
        std::u16string_view src;
        int bytes;
        int copied;
        const char16_t* result;
    } const cases[] = {
        {-1, u"가나다라마바"sv, 10, 4, u"가나다라"},
        {-1, u"abc"sv, 10, 3, u"abc"},
        {2, u"abcdef"sv, 10, 2, u"ab"},
        {0, u"abc"sv, 10, 0, u""},
        {-1, u""sv, 10, 0, u""},
        {-1, u"abcdef"sv, 11, 4, u"abcd"},   // odd size: 5 units
        {-1, u"abcdef"sv, 2, 0, u""},        // room for the terminator only
        {-5, u"abc"sv, 10, 0, u""},          // a negative count other than -1
        {-1, u"ab\0cd"sv, 10, 2, u"ab"},
        {-1, u"abc\U0001F600"sv, 10, 3, u"abc"}, // the pair would not fit whole
        {-1, u"ab\U0001F600"sv, 10, 4, u"ab\U0001F600"},
    };
    for (const auto& c : cases) {
        GuardedBuffer buf;
        // The explicit length passes all five units of "ab\0cd", so it is the copy that stops at
        // the NUL.
        const QStringView src(c.src.data(), qsizetype(c.src.size()));
        EXPECT_EQ(CopyWideBounded(buf.data(), c.count, src, c.bytes), c.copied) << c.bytes;
        EXPECT_EQ(buf.text(), QString::fromUtf16(c.result));
        EXPECT_TRUE(buf.guardsIntact(c.bytes / 2));
    }
}

TEST(CopyWideBounded, LeavesABufferWithoutRoomForATerminatorUntouched)
{
    // Neither size holds a full two-byte unit, so even a terminator would overrun the buffer.
    for (int bytes : {0, 1}) {
        GuardedBuffer buf;
        EXPECT_EQ(CopyWideBounded(buf.data(), -1, u"abc", bytes), 0);
        EXPECT_EQ(buf.data()[0], GuardedBuffer::kGuard);
    }
}

TEST(ResourceStrings, KnownIdsGiveTheirTextOthersEmpty)
{
    EXPECT_EQ(LoadResString(32826), "Windows 소켓을 초기화하지 못했습니다.");
    EXPECT_EQ(LoadResString(57344), "Corvantis");
    EXPECT_TRUE(LoadResString(0).isEmpty());
    // 32827 directly follows a known id, so ids match exactly and not by range.
    EXPECT_TRUE(LoadResString(32827).isEmpty());
}

} // namespace
