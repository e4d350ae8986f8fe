/*
 * Keeps three surcharge amounts, each beside its own percent flag, all 0 until Load fills them.
 * Load binds by member, so the declaration order need not follow the columns.
 */
#pragma once
// The trip-kind surcharges ("ca_GetCostByWay").
#include "core/ObjectSink.h"
#include "platform/CObject.h"

class CObjCostByWay : public CObject {
public:
    CObjCostByWay() = default;
    CObjCostByWay(const CObjCostByWay&) = default;
    ~CObjCostByWay() override = default;

    // Rows of "ca_GetCostByWay (%d)" (company code).
    static bool Load(CPloverApp& app, int companyCode, const ObjectSink<CObjCostByWay>& sink);

    int m_nRoundTrip = 0;
    int m_bRoundTripPercent = 0;
    int m_nVia = 0;
    int m_bViaPercent = 0;
    int m_nExpress = 0;
    int m_bExpressPercent = 0;
};
