#pragma once
// Captions of the codes the fare, rider and customer rows show. A code
// outside a table gives an empty text.
#include "core/LabelTables.h"

namespace RowCaptions {
extern const LabelTable Weekdays;       // 1 일요일 ... 7 토요일
extern const LabelTable TimeBands;      // 0 조조 ... 4 휴일
extern const LabelTable CostTableKinds; // 0 공용, 1 기본, 2 수정
// "%" when the flag is not 0, else "원".
QString Unit(int percentFlag);
// 0 상, 1 중, 2 하; any other value "-".
QString Importance(int code);
} // namespace RowCaptions
