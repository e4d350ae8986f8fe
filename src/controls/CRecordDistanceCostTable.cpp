/*
 * Formats one distance fare into five text cells and keeps the raw values beside them, so that
 * code using the row need not parse the captions.
 */
#include "controls/CRecordDistanceCostTable.h"

#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordDistanceCostTable::CRecordDistanceCostTable(int id, int fare, int distanceKm, int addFare, int stepKm,
                                                   int basic, const QString& regionA, const QString& regionB)
    : m_nID(id), m_nFare(fare), m_nDistanceKm(distanceKm), m_nAddFare(addFare), m_nStepKm(stepKm), m_nBasic(basic),
      m_strRegionA(regionA), m_strRegionB(regionB)
{
    AddItem(new CReportRecordItemText(QStringLiteral("%1 Km").arg(FormatMoney(distanceKm))));
    AddItem(new CReportRecordItemText(QStringLiteral("%1 원").arg(FormatMoney(fare))));
    AddItem(new CReportRecordItemText(
        QStringLiteral("%1 Km초과당 %2 원 추가").arg(FormatMoney(stepKm), FormatMoney(addFare))));
    AddItem(new CReportRecordItemText(basic != 0 ? QStringLiteral("기본요금") : QStringLiteral("지역간요금")));
    // One filled region is enough to show the pair, with the other side left blank; with both
    // empty the cell is empty. The two-argument arg() fills both places in one pass, so a "%2"
    // inside a region name stays as typed.
    const bool regions = !regionA.isEmpty() || !regionB.isEmpty();
    AddItem(new CReportRecordItemText(regions ? QStringLiteral("%1 <-> %2").arg(regionA, regionB) : QString()));
}
