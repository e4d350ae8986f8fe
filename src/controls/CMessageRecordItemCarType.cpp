/*
 * Works out a vehicle caption from its kind; only kind 5, the truck, goes on to TruckCaption.
 * There the current company and the detail flag decide between a fixed tonnage name and a caption
 * built from the tonnage and body lists of CCellSources. Indexes that match no entry fall back to
 * the plain truck word.
 */
#include "controls/CMessageRecordItemCarType.h"

#include "controls/CCellSources.h"
#include "controls/CellCompanyRules.h"
#include "core/LabelTables.h"

CMessageRecordItemCarType::CMessageRecordItemCarType(int kind, int tonIndex, int bodyIndex, int detailFlag)
{
    SetValue(kind, tonIndex, bodyIndex, detailFlag);
}

void CMessageRecordItemCarType::SetValue(int kind, int tonIndex, int bodyIndex, int detailFlag)
{
    SetCode(kind, CaptionOf(kind, tonIndex, bodyIndex, detailFlag));
}

QString CMessageRecordItemCarType::TruckCaption(int tonIndex, int bodyIndex, bool detail)
{
    const CCellSources& sources = CCellSources::Current();
    const bool detailCompany = sources.GetCompanyNo() == kDetailTruckCompanyNo;
    const QString truck = QStringLiteral("트럭");
    if (!detail && !detailCompany)
        return TruckTonNames.contains(tonIndex) ? TruckTonNames[tonIndex] : truck;
    const QStringList tons = sources.GetTonList();
    if (tonIndex < 0 || bodyIndex < 0 || tonIndex >= tons.size())
        return truck;
    // Body 0 means tonnage alone, except for the detail company, where it names the first entry of
    // the body list.
    if (bodyIndex <= 0 && !detailCompany)
        return QStringLiteral("%1톤").arg(tons.at(tonIndex));
    // Tonnage indexes 0 to 3 read body list 1, and 4 upwards list 2, so the same body index can
    // name different bodies.
    const QStringList bodies = sources.GetCarTypeList(tonIndex <= 3 ? 1 : 2);
    if (bodyIndex >= bodies.size())
        return truck;
    return QStringLiteral("%1톤(%2)").arg(tons.at(tonIndex), bodies.at(bodyIndex));
}

QString CMessageRecordItemCarType::CaptionOf(int kind, int tonIndex, int bodyIndex, int detailFlag)
{
    switch (kind) {
    case 0: return QStringLiteral("오토");
    case 1: return QStringLiteral("다마");
    case 2: return QStringLiteral("라보");
    case 3: return QStringLiteral("밴");
    case 4: return QStringLiteral("지하철");
    // Only the low byte of the flag counts: 0x100 reads as no detail.
    case 5: return TruckCaption(tonIndex, bodyIndex, (detailFlag & 0xFF) != 0);
    case 6: return QStringLiteral("지하철(서류)");
    case 7: return QStringLiteral("지하철(박스)");
    case 8: return QStringLiteral("지하철(꽃)");
    case 9: return QStringLiteral("지하철(케익)");
    case 10: return QStringLiteral("지하철(기타)");
    case 11: return QStringLiteral("대리");
    default: return QString();
    }
}
