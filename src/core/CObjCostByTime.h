#pragma once
// A time-band surcharge rule ("ca_GetCostByTime").
#include "core/ObjectSink.h"
#include "platform/CObject.h"

class CObjCostByTime : public CObject {
public:
    CObjCostByTime() = default;
    CObjCostByTime(const CObjCostByTime&) = default;
    ~CObjCostByTime() override = default;

    // Rows of "ca_GetCostByTime (%d)" (company code).
    static bool Load(CPloverApp& app, int companyCode, const ObjectSink<CObjCostByTime>& sink);
    // m_nStartHour <= hour < m_nEndHour, an end hour of 0 standing for 24; a
    // band whose end is below its start runs past midnight (22 to 6 covers
    // 22:00-05:59).
    bool Covers(int hour) const;

    int m_nCostID = 0;
    int m_nStartHour = 0;
    int m_nEndHour = 0;
    int m_nAmount = 0;
    int m_bPercent = 0;
    int m_nKind = 0;
};
