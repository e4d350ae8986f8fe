#include "controls/CHangulMatcher.h"

#include <QString>

namespace {

constexpr int kSyllableFirst = 0xAC00;
constexpr int kSyllableLast = 0xD7A3;
constexpr int kSyllablesPerInitial = 588; // 21 vowels x 28 finals
constexpr int kFinals = 28;

// Compatibility letters of the 19 initial consonants, in syllable order.
constexpr char16_t kInitialLetters[19] = {
    0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
    0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E,
};

// Double final letters (ㄳ ㄵ ㄶ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅄ): never the start of a syllable.
bool IsDoubleFinalLetter(char16_t c)
{
    switch (c) {
    case 0x3133: case 0x3135: case 0x3136: case 0x313A: case 0x313B: case 0x313C:
    case 0x313D: case 0x313E: case 0x313F: case 0x3140: case 0x3144:
        return true;
    default:
        return false;
    }
}

// Initial-consonant index of a single final consonant (final index -> initial index).
constexpr int kFinalAsInitial[kFinals] = {
    -1, 0, 1, -1, 2, -1, -1, 3, 5, -1, -1, -1, -1, -1, -1, -1,
    6, 7, -1, 9, 10, 11, 12, 14, 15, 16, 17, 18,
};

bool IsSyllable(int c) { return c >= kSyllableFirst && c <= kSyllableLast; }

} // namespace

bool CHangulMatcher::IsHangul(char16_t c)
{
    return (c >= 0x3131 && c <= 0x3163) || IsSyllable(c);
}

char16_t CHangulMatcher::InitialToSyllable(char16_t letter)
{
    for (int i = 0; i < 19; ++i)
        if (kInitialLetters[i] == letter)
            return char16_t(kSyllableFirst + i * kSyllablesPerInitial);
    return 0;
}

bool CHangulMatcher::MatchLastLetter(QStringView text, char16_t s, int k, int w)
{
    const int t = int(s) - kSyllableFirst; // negative for letters: never a valid final
    const int vowel = (t % kSyllablesPerInitial) / kFinals;
    const int f = t % kFinals;
    int split = 0;    // how much of a double final stays on the syllable
    int moving = -1;  // initial index the (rest of the) final would have on the next syllable
    switch (f) {
    case 0:
        if (vowel == 8 || vowel == 13) // ㅗ ㅘ ㅙ ㅚ / ㅜ ㅝ ㅞ ㅟ
            w += 84;
        else if (vowel == 18) // ㅡ ㅢ
            w += 28;
        break;
    case 1: case 4: w += 2; moving = kFinalAsInitial[f]; break; // ㄱ ㄲ ㄳ / ㄴ ㄵ ㄶ
    case 8: w += 7; moving = kFinalAsInitial[f]; break;         // ㄹ .. ㅀ
    case 17: w += 1; moving = kFinalAsInitial[f]; break;        // ㅂ ㅄ
    case 3: split = 2; moving = 9; break;   // ㄳ -> ㄱ + ㅅ
    case 5: split = 1; moving = 12; break;  // ㄵ -> ㄴ + ㅈ
    case 6: split = 2; moving = 18; break;  // ㄶ -> ㄴ + ㅎ
    case 9: split = 1; moving = 0; break;   // ㄺ -> ㄹ + ㄱ
    case 10: split = 2; moving = 6; break;  // ㄻ -> ㄹ + ㅁ
    case 11: split = 3; moving = 7; break;  // ㄼ -> ㄹ + ㅂ
    case 12: split = 4; moving = 9; break;  // ㄽ -> ㄹ + ㅅ
    case 13: split = 5; moving = 16; break; // ㄾ -> ㄹ + ㅌ
    case 14: split = 6; moving = 17; break; // ㄿ -> ㄹ + ㅍ
    case 15: split = 7; moving = 18; break; // ㅀ -> ㄹ + ㅎ
    case 18: split = 1; moving = 9; break;  // ㅄ -> ㅂ + ㅅ
    default:
        if (f > 0 && f < kFinals)
            moving = kFinalAsInitial[f];
        break;
    }
    if (f < 0 || f >= kFinals)
        return false;
    if (k < 0 || k >= text.size())
        return false;

    const int c = text[k].unicode();
    if (c >= s && c < int(s) + w)
        return true;

    // The final may already be the initial of the next syllable (달기 for 닭).
    if (moving < 0 || k + 1 >= text.size())
        return false;
    const int next = text[k + 1].unicode();
    if (!IsSyllable(next) || (next - kSyllableFirst) / kSyllablesPerInitial != moving)
        return false;
    return c == int(s) - (split ? split : f);
}

int CHangulMatcher::FindHangul(QStringView text, QStringView pattern)
{
    const qsizetype n = pattern.size();
    if (n == 0)
        return 0;
    char16_t s = pattern[n - 1].unicode();
    if (!IsHangul(s))
        return int(text.indexOf(pattern));

    int w = 1;
    if (const char16_t first = InitialToSyllable(s)) {
        s = first;
        w = kSyllablesPerInitial;
    } else if (IsDoubleFinalLetter(s)) {
        w = kSyllablesPerInitial;
    } else if (s % kFinals == kSyllableFirst % kFinals) {
        w = kFinals; // open syllable: all its forms with a final
    }

    // A single Hangul letter is tried against the first character only.
    if (n == 1)
        return MatchLastLetter(text, s, 0, w) ? 0 : -1;

    // Try every occurrence of the finished part, not just the first one.
    const QStringView head = pattern.first(n - 1);
    for (qsizetype p = text.indexOf(head); p >= 0; p = text.indexOf(head, p + 1)) {
        if (MatchLastLetter(text, s, int(p + n - 1), w))
            return int(p);
    }
    return -1;
}

std::pair<int, int> CHangulMatcher::HighlightRange(QStringView text, QStringView pattern)
{
    const QString upperText = text.toString().toUpper();
    const QString upperPattern = pattern.toString().toUpper();
    QStringView head(upperPattern);
    if (!head.isEmpty() && IsHangul(head.back().unicode()))
        head.chop(1);
    qsizetype start = head.isEmpty() ? 0 : upperText.indexOf(head);
    if (start < 0)
        start = 0;
    qsizetype length = 0;
    while (start + length < upperText.size() && length < upperPattern.size()
           && upperText[start + length] == upperPattern[length])
        ++length;
    return {int(start), int(length)};
}
