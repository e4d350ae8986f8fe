/*
 * Finds a program text by its numeric id with a binary search over a constant table.
 */
#include "core/ResourceStrings.h"

#include <algorithm>
#include <iterator>

namespace {

struct ResourceString {
    unsigned id;
    const char16_t* text;
};

// Sorted by id.
constexpr ResourceString kStrings[] = {
    {32826, u"Windows 소켓을 초기화하지 못했습니다."},
    {57344, u"Corvantis"},
};

} // namespace

QString LoadResString(unsigned id)
{
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const ResourceString& s, unsigned key) { return s.id < key; });
    // lower_bound stops at the first id not below the key: 40000 lands on 57344, so equality must
    // be tested too.
    if (it == std::end(kStrings) || it->id != id)
        return QString();
    return QString::fromUtf16(it->text);
}
