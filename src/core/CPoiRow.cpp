/*
 * Builds address rows from search results: the address text is split at spaces into province,
 * district and dong, and the map position is stored together with its longitude and latitude. Two
 * splitting rules exist, one for plain addresses and one for places, and both share the same
 * shortening of province names. Missing words become empty texts, so a short or empty address
 * still gives a row.
 */
#include "core/CPoiRow.h"

#include "core/CPloverApp.h"

#include <QStringList>

namespace {

// Padding to four words lets the callers index w[0] to w[3] without checking the size.
QStringList Words(const QString& address)
{
    QStringList w = address.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (w.size() < 4)
        w << QString();
    return w;
}

bool ProvinceAndCity(const QStringList& w)
{
    return w[0].endsWith(QStringLiteral("도")) && w[1].endsWith(QStringLiteral("시"));
}

bool DongWord(const QString& word)
{
    for (const char16_t* end : {u"읍", u"면", u"동", u"가"})
        if (word.endsWith(QString::fromUtf16(end)))
            return true;
    return false;
}

void ShortProvince(const QStringList& w, QString& province, QString& district, QString& dong)
{
    province = w[0];
    province.remove(QStringLiteral("광역시"));
    province.remove(QStringLiteral("특별시"));
    province.replace(QStringLiteral("제주도"), QStringLiteral("제주"));
    province.replace(QStringLiteral("강원도"), QStringLiteral("강원"));
    province.replace(QStringLiteral("경기도"), QStringLiteral("경기"));
    // Runs after the replacements above, so it meets only names still four letters long: 충청북도
    // becomes 충북.
    if (province.size() == 4)
        province = QString(province[0]) + province[2];
    district = w[1];
    dong = w[2];
}

void SetPosition(CPoiRow& row, int x, int y)
{
    row.nX = x;
    row.nY = y;
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    row.fLon = float(p.x());
    row.fLat = float(p.y());
}

} // namespace

void CPoiRow::AreaWordsA(const QString& address, QString& province, QString& district, QString& dong)
{
    const QStringList w = Words(address);
    if (!ProvinceAndCity(w)) {
        // Not a province followed by a city: "서울특별시 강남구 역삼동" gives 서울, 강남구, 역삼동.
        ShortProvince(w, province, district, dong);
    } else if (!DongWord(w[3]) && DongWord(w[2])) {
        // A city without districts: in "경기도 김포시 사우동 100" the third word is the dong, so nothing is
        // shifted.
        province = w[0];
        district = w[1];
        dong = w[2];
    } else {
        province = w[1];
        district = w[2];
        dong = w[3];
    }
}

// Unlike AreaWordsA, this looks at the first two words only and then takes words two to four.
void CPoiRow::AreaWordsB(const QString& address, QString& province, QString& district, QString& dong)
{
    const QStringList w = Words(address);
    if (ProvinceAndCity(w)) {
        province = w[1];
        district = w[2];
        dong = w[3];
    } else {
        ShortProvince(w, province, district, dong);
    }
}

CPoiRow CPoiRow::FromAddress(const QString& address, int x, int y, const QString& second)
{
    CPoiRow row;
    row.strAddress = address;
    row.strSubAddress = second;
    AreaWordsA(address, row.strProvince, row.strDistrict, row.strDong);
    SetPosition(row, x, y);
    return row;
}

CPoiRow CPoiRow::FromPlace(const QString& place, const QString& phone, const QString& address, int x, int y)
{
    CPoiRow row;
    row.strPlaceName = place;
    row.strPhone = phone;
    row.strAddress = address;
    AreaWordsB(address, row.strProvince, row.strDistrict, row.strDong);
    SetPosition(row, x, y);
    return row;
}

CPoiRow CPoiRow::FromRoadPlace(const QString& place, const QString& phone, const QString& road, int x, int y,
                               const QString& oldAddress)
{
    CPoiRow row = FromPlace(place, phone, road, x, y);
    const QStringList w = Words(oldAddress);
    // "경기도 수원시 팔달구 인계동" has its dong in the fourth word, "서울특별시 강남구 역삼동" in the third.
    row.strOldDong = ProvinceAndCity(w) ? w[3] : w[2];
    return row;
}
