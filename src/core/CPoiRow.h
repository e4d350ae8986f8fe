#pragma once
// One candidate of the web address search: its texts, the area words taken
// from its address, and its map position.
#include <QString>

struct CPoiRow {
    QString strPlaceName; // keyword search only
    QString strPhone;     // keyword search only
    QString strAddress;
    QString strSubAddress;
    QString strProvince;
    QString strDistrict;
    QString strDong;
    QString strOldDong;   // road-address rows of the keyword search
    int nX = 0;
    int nY = 0;
    float fLon = 0.0f;
    float fLat = 0.0f;

    // An address row; area words by the address rule.
    static CPoiRow FromAddress(const QString& address, int x, int y, const QString& second);
    // A place row; area words by the place rule.
    static CPoiRow FromPlace(const QString& place, const QString& phone, const QString& address, int x, int y);
    // A place row on its road address, with the dong word of its old address.
    static CPoiRow FromRoadPlace(const QString& place, const QString& phone, const QString& road, int x, int y,
                                 const QString& oldAddress);

    // Province, district and dong of an address text.
    static void AreaWordsA(const QString& address, QString& province, QString& district, QString& dong);
    static void AreaWordsB(const QString& address, QString& province, QString& district, QString& dong);
};
