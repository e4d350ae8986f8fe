#pragma once
// A time-band surcharge rule: its id, the band, the start and end hours, the
// surcharge and its unit.
#include "controls/CRecordStriped.h"

class CRecordCostByTime : public CRecordStriped {
public:
    CRecordCostByTime() = default;
    // band 0 조조, 1 야간, 2 심야, 3 할증, 4 휴일.
    CRecordCostByTime(int id, int start, int end, int cost, int percent, int band);

    int m_nID = 0;
    int m_nStart = 0;
    int m_nEnd = 0;
    int m_nCost = 0;
    int m_nPercent = 0;
    int m_nBand = 0;
};
