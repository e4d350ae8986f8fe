#pragma once
// A weekday surcharge rule: its id, the weekday, the surcharge and its unit.
#include "controls/CRecordStriped.h"

class CRecordCostByDay : public CRecordStriped {
public:
    CRecordCostByDay() = default;
    // weekday 1 (일요일) to 7 (토요일).
    CRecordCostByDay(int id, int weekday, int cost, int percent);

    int m_nID = 0;
    int m_nWeekday = 0;
    int m_nCost = 0;
    int m_nPercent = 0;
};
