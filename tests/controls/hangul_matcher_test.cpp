#include "controls/CHangulMatcher.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

struct MatchCase {
    const char* pattern; // as typed; upper-cased before matching
    const char* text;
    int expected;
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << '"' << c.pattern << "\" in \"" << c.text << '"';
}

class HangulMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(HangulMatch, FindsThePatternAsTyped)
{
    const MatchCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text).toUpper();
    const QString pattern = QString::fromUtf8(c.pattern).toUpper();
    EXPECT_EQ(CHangulMatcher::FindHangul(text, pattern), c.expected);
}

const MatchCase kCases[] = {
    // An initial consonant alone: every syllable from 가 to 깋, first character only.
    {"ㄱ", "가나물산", 0}, {"ㄱ", "깋", 0}, {"ㄱ", "강남퀵", 0}, {"ㄱ", "까치", -1},
    {"ㄱ", "나가", -1}, {"ㅎ", "힣", 0}, {"ㅎ", "하나", 0}, {"ㄲ", "까치", 0}, {"ㄲ", "가", -1},
    // An open syllable: its forms with any final, and 고 also 과 괘 괴, 그 also 긔.
    {"고", "고려", 0}, {"고", "곡물", 0}, {"고", "과일", 0}, {"고", "괜찮아", 0},
    {"고", "괴산", 0}, {"고", "굉장", 0}, {"고", "교통", -1}, {"고", "구로", -1}, {"고", "거제", -1},
    {"구", "권선", 0}, {"구", "귀인", 0}, {"구", "규", -1},
    {"그", "그린", 0}, {"그", "극동", 0}, {"그", "긔", 0}, {"그", "기린", -1},
    {"가", "각", 0}, {"가", "갛", 0}, {"가", "개", -1},
    // A finished part and a trailing initial consonant.
    {"서울ㄱ", "서울강남", 0}, {"서울ㄱ", "대서울건설", 1}, {"서울ㄱ", "서울", -1},
    {"서울ㄱ", "서울나라", -1}, {"서울ㄱ", "서울까치", -1}, {"서울ㄱ", "서울 강남", -1},
    // Latin letters: anywhere, without regard to case.
    {"a", "Banana", 1}, {"B", "abc", 1}, {"xyz", "XY", -1}, {"1", "퀵1004", 1},
    // A final that may be the next syllable's initial.
    {"닭", "닭갈비", 0}, {"닭", "달기", 0}, {"닭", "달구지", 0}, {"닭", "달나라", -1},
    {"닭", "달", -1}, {"닭", "다기", -1}, {"닭", "닥", -1},
    {"갈", "갈", 0}, {"갈", "갉", 0}, {"갈", "갊", 0}, {"갈", "갋", 0}, {"갈", "갌", 0},
    {"갈", "갍", 0}, {"갈", "갎", 0}, {"갈", "갏", 0}, {"갈", "감", -1}, {"갈", "갑", -1},
    {"갈", "가락", 0}, {"갈", "가나", -1},
    {"서울닭", "서울닭", 0}, {"서울닭", "새서울달기", 1}, {"서울닭", "서울달", -1},
    {"서울닭", "서울달나", -1},
    {"간", "갅", 0}, {"간", "갆", 0}, {"간", "갇", -1}, {"간", "가나", 0},
    {"각", "갂", 0}, {"각", "갃", 0}, {"각", "가게", 0},
    {"갑", "값", 0}, {"갑", "갓", -1}, {"갑", "가방", 0},
    {"값", "갑사", 0}, {"값", "값", 0}, {"값", "갑", -1},
    {"앉", "안지", 0}, {"않", "안해", 0}, {"읊", "을퍼", 0},
    {"강", "가야", 0}, {"강", "강", 0}, {"강", "갖", -1},
    // A vowel letter or a double final letter alone matches nothing.
    {"ㅏ", "아", -1}, {"ㅏ", "ㅏ", -1}, {"ㅢ", "의", -1}, {"ㄳ", "ㄳ", -1}, {"ㄳ", "각사", -1},
    {"ㄳ", "갃", -1}, {"서ㅏ", "서아", -1},
    // Every occurrence of the finished part is tried, not only the first.
    {"서울ㄱ", "서울 서울경찰", 3}, {"서울닭", "서울. 서울달기", 4},
    // Edges: nothing after the finished part, an empty text, long texts.
    {"ㄱ", "", -1}, {"가", "", -1}, {"a", "", -1},
};

INSTANTIATE_TEST_SUITE_P(Examples, HangulMatch, ::testing::ValuesIn(kCases));

TEST(HangulMatcher, LongTextsMatchPastTwoHundredFiftyFourCharacters)
{
    const QString text = QString(300, QLatin1Char('x')) + QStringLiteral("서울경찰");
    EXPECT_EQ(CHangulMatcher::FindHangul(text, QStringLiteral("서울ㄱ")), 300);
    EXPECT_EQ(CHangulMatcher::FindHangul(text, QStringLiteral("경찰")), 302);
    const QString tail = QString(400, QChar(0xAC00));
    EXPECT_EQ(CHangulMatcher::FindHangul(tail, QString(399, QChar(0xAC00)) + QStringLiteral("ㄱ")), 0);
    EXPECT_EQ(CHangulMatcher::FindHangul(tail, QString(400, QChar(0xAC00)) + QStringLiteral("ㄱ")), -1);
}

TEST(HangulMatcher, InitialConsonantsMapToTheirFirstSyllable)
{
    const char16_t letters[] = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
    const char16_t firsts[] = u"가까나다따라마바빠사싸아자짜차카타파하";
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(CHangulMatcher::InitialToSyllable(letters[i]), firsts[i]) << i;
        EXPECT_EQ(int(firsts[i]), 0xAC00 + 588 * i);
    }
    EXPECT_EQ(CHangulMatcher::InitialToSyllable(u'ㄳ'), 0);
    EXPECT_EQ(CHangulMatcher::InitialToSyllable(u'ㅏ'), 0);
    EXPECT_EQ(CHangulMatcher::InitialToSyllable(u'가'), 0);
}

TEST(HangulMatcher, MatchLastLetterStaysInsideTheText)
{
    EXPECT_FALSE(CHangulMatcher::MatchLastLetter(u"닭", u'닭', 1, 1));
    EXPECT_FALSE(CHangulMatcher::MatchLastLetter(u"달", u'닭', 0, 1)); // no next syllable
    EXPECT_FALSE(CHangulMatcher::MatchLastLetter(u"닭", u'닭', -1, 1));
    EXPECT_TRUE(CHangulMatcher::MatchLastLetter(u"x닭", u'닭', 1, 1));
}

struct HighlightCase {
    const char* pattern;
    const char* text;
    int start;
    int length;
};

TEST(HangulMatcher, HighlightCoversTheTypedPart)
{
    const HighlightCase cases[] = {
        {"서울ㄱ", "대서울강남", 1, 2},  // trailing letter left out of the search
        {"ab", "xxAbc", 2, 2},          // without regard to case
        {"ㄱ", "가나", 0, 0},
        {"서울닭", "서울달기", 0, 2},
        {"zz", "abc", 0, 0},            // not found: from 0, nothing equal
        {"대한", "대한통운", 0, 2},
    };
    for (const HighlightCase& c : cases) {
        const auto [start, length] = CHangulMatcher::HighlightRange(QString::fromUtf8(c.text),
                                                                    QString::fromUtf8(c.pattern));
        EXPECT_EQ(start, c.start) << c.pattern << " / " << c.text;
        EXPECT_EQ(length, c.length) << c.pattern << " / " << c.text;
    }
}

} // namespace
