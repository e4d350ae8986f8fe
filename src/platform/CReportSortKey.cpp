/*
 * Orders sort keys by number, by priority or by text, depending on what both sides offer. Keys of
 * different kinds, or with a priority of -1, fall through to their text.
 */
#include "platform/CReportSortKey.h"

int CReportSortKey::CompareText(const QString& a, const QString& b)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i], cb = pb[i];
        if (ca == cb)
            continue;
        // Only differing characters are folded: 'B' becomes 'b' (66 + 32 = 98) and then equals
        // 'b'.
        if (ca >= u'A' && ca <= u'Z') ca = char16_t(ca + 32);
        if (cb >= u'A' && cb <= u'Z') cb = char16_t(cb + 32);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CReportSortKey::Compare(const CReportSortKey& a, const CReportSortKey& b)
{
    // A missing item sorts first: missing against present gives 0 - 1 = -1, two missing ones give
    // 0.
    if (a.kind == Missing || b.kind == Missing)
        return (a.kind == Missing ? 0 : 1) - (b.kind == Missing ? 0 : 1);
    if (a.kind == Number && b.kind == Number)
        return a.dNumber < b.dNumber ? -1 : (a.dNumber > b.dNumber ? 1 : 0);
    if (a.kind == Priority && b.kind == Priority && a.nPriority != -1 && b.nPriority != -1)
        return a.nPriority < b.nPriority ? -1 : (a.nPriority > b.nPriority ? 1 : 0);
    return CompareText(a.strText, b.strText);
}
