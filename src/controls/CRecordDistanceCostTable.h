#pragma once
// A distance fare: distance, fare, the fare added per step beyond it, basic
// or between-regions, and the two regions.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordDistanceCostTable : public CRecordStriped {
public:
    CRecordDistanceCostTable() = default;
    CRecordDistanceCostTable(int id, int fare, int distanceKm, int addFare, int stepKm, int basic,
                             const QString& regionA, const QString& regionB);

    int m_nID = 0;
    int m_nFare = 0;
    int m_nDistanceKm = 0;
    int m_nAddFare = 0;
    int m_nStepKm = 0;
    int m_nBasic = 0;
    QString m_strRegionA;
    QString m_strRegionB;
};
