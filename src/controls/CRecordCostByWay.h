#pragma once
// The trip-kind surcharges of a company: round trip, via and express, each
// as money with its unit ("%" or "원").
#include "controls/CRecordStriped.h"

class CRecordCostByWay : public CRecordStriped {
public:
    CRecordCostByWay() = default;
    CRecordCostByWay(int wayCost, int viaCost, int wayPercent, int viaPercent, int expressCost, int expressPercent);

    int m_nWayCost = 0;
    int m_nViaCost = 0;
    int m_nWayPercent = 0;
    int m_nViaPercent = 0;
    int m_nExpressCost = 0;
    int m_nExpressPercent = 0;
};
