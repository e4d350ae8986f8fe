/*
 * Turns numeric row codes into the captions shown for them, using fixed tables in which an entry's
 * position is its code. Importance has a table private to this code because unknown values must
 * come out as a dash.
 */
#include "controls/RowCaptions.h"

using namespace std::literals;

namespace {
// Codes start at 1, so an empty entry fills index 0 and 7 lands on 토요일.
constexpr std::u16string_view kWeekdays[] = {
    u""sv, u"일요일"sv, u"월요일"sv, u"화요일"sv, u"수요일"sv, u"목요일"sv, u"금요일"sv, u"토요일"sv,
};
constexpr std::u16string_view kTimeBands[] = {u"조조"sv, u"야간"sv, u"심야"sv, u"할증"sv, u"휴일"sv};
constexpr std::u16string_view kCostTableKinds[] = {u"공용"sv, u"기본"sv, u"수정"sv};
constexpr std::u16string_view kImportance[] = {u"상"sv, u"중"sv, u"하"sv};
constinit const LabelTable ImportanceNames(kImportance);
} // namespace

namespace RowCaptions {

constinit const LabelTable Weekdays(kWeekdays);
constinit const LabelTable TimeBands(kTimeBands);
constinit const LabelTable CostTableKinds(kCostTableKinds);

QString Unit(int percentFlag)
{
    return percentFlag != 0 ? QStringLiteral("%") : QStringLiteral("원");
}

QString Importance(int code)
{
    return ImportanceNames.contains(code) ? ImportanceNames[code] : QStringLiteral("-");
}

} // namespace RowCaptions
