#pragma once
// A base district (or a district of one): city, district and dong; keeps
// the id and the two values the base-district dialog reads back.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordDongData : public CRecordStriped {
public:
    CRecordDongData() = default;
    CRecordDongData(int id, int value2, int value3, const QString& city, const QString& district, const QString& dong);

    int m_nID = 0;
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    QString m_strCity;
    QString m_strDistrict;
    QString m_strDong;
};
