#pragma once
// A fare entry of the fare table: kind and phone texts, origin, destination
// and the fares of the six vehicles in thousands of won ("15.0"). Keeps the
// entry's id and the keys the fare editor needs.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordCostTable : public CRecordStriped {
public:
    static constexpr int FareCount = 6; // 오토, 다마, 라보, 밴, 트럭, 지하철

    CRecordCostTable() = default;
    // The plain fare list.
    CRecordCostTable(int id, const QString& kindText, const QString& phoneText, const QString& start,
                     const QString& dest, int fareAuto, int fareDama, int fareLabo, int fareVan, int fareTruck,
                     int fareSubway);
    // The per-company fare list; `unused` is not kept. kind 0 공용, 1 기본, 2 수정.
    CRecordCostTable(int id, int key2, int key3, int key4, int unused, const QString& start, const QString& dest,
                     int fareAuto, int fareDama, int fareLabo, int fareVan, int fareTruck, int fareSubway, int kind);

    // After the entry was edited: origin, destination, the six fares and keys
    // 3 and 4. The first two texts are not used; cells 0 and 1 stay.
    void Update(const QString& unused1, const QString& unused2, const QString& start, const QString& dest,
                int fareAuto, int fareDama, int fareLabo, int fareVan, int fareTruck, int fareSubway, int key3,
                int key4);

    int m_nID = 0;
    int m_nKey2 = 0;
    int m_nKey3 = 0;
    int m_nKey4 = 0;
    QString m_strStart;
    QString m_strDest;
    // The six fares in won, as stored: the cells show them in thousands.
    int m_anFare[FareCount] = {};

private:
    void AddCells(const QString& kindText, const QString& phoneText, const int (&fares)[FareCount]);
};
