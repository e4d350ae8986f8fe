#pragma once
// Match rule of the autocomplete list: a plain substring search in which the
// last, still unfinished Korean letter of the pattern stands for a range of
// syllables (an initial consonant for every syllable starting with it, an open
// syllable for all its forms with a final, a final that may already be the next
// syllable's initial). Pure functions on upper-cased text.
#include <QStringView>
#include <utility>

class CHangulMatcher
{
public:
    // Position of the pattern in the text, or -1. Both arguments upper-cased.
    static int FindHangul(QStringView text, QStringView pattern);

    // First syllable of an initial consonant letter (ㄱ -> 가), 0 for any other character.
    static char16_t InitialToSyllable(char16_t letter);

    // Whether text[k] stands for the syllable s widened to w syllables (and by the
    // forms of its final), or is s without its final followed by a syllable that
    // starts with that final.
    static bool MatchLastLetter(QStringView text, char16_t s, int k, int w);

    // Hangul compatibility letter (U+3131..U+3163) or syllable (U+AC00..U+D7A3).
    static bool IsHangul(char16_t c);

    // Part of a row to highlight for the typed pattern: start and length. Starts at
    // the first occurrence of the pattern less a trailing Hangul letter (0 when it
    // does not occur) and runs while the row's characters equal the pattern's.
    static std::pair<int, int> HighlightRange(QStringView text, QStringView pattern);
};
