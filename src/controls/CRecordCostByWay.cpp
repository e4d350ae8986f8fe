/*
 * Builds one row of six cells, a cost and its unit for each trip kind, and keeps the six raw
 * numbers.
 */
#include "controls/CRecordCostByWay.h"

#include "controls/RowCaptions.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

#include <utility>

CRecordCostByWay::CRecordCostByWay(int wayCost, int viaCost, int wayPercent, int viaPercent, int expressCost,
                                   int expressPercent)
    : m_nWayCost(wayCost), m_nViaCost(viaCost), m_nWayPercent(wayPercent), m_nViaPercent(viaPercent),
      m_nExpressCost(expressCost), m_nExpressPercent(expressPercent)
{
    // The list order sets the cell order. Only the first pair names its type; the other two are
    // converted to it.
    for (auto [cost, percent] : {std::pair{wayCost, wayPercent}, {viaCost, viaPercent}, {expressCost, expressPercent}}) {
        AddItem(new CReportRecordItemText(FormatMoney(cost)));
        AddItem(new CReportRecordItemText(RowCaptions::Unit(percent)));
    }
}
