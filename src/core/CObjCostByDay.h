#pragma once
// A weekday surcharge rule ("ca_GetCostByDay").
#include "core/ObjectSink.h"
#include "platform/CObject.h"

class QDate;

class CObjCostByDay : public CObject {
public:
    CObjCostByDay() = default;
    CObjCostByDay(const CObjCostByDay&) = default;
    ~CObjCostByDay() override = default;

    // Rows of "ca_GetCostByDay (%d)" (company code).
    static bool Load(CPloverApp& app, int companyCode, const ObjectSink<CObjCostByDay>& sink);
    // The rule applies on the day whose day of week (1 Sunday ... 7 Saturday) is m_nWeekDay.
    bool AppliesOn(const QDate& date) const;

    int m_nCostID = 0;
    int m_nWeekDay = 0;
    int m_nAmount = 0;
    int m_bPercent = 0;
};
