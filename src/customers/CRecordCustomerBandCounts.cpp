/*
 * Builds and colours the rows that show a count and a share for each band. AddCells sums the
 * counts first, because the total cell and every share depend on that sum, then adds six leading
 * cells and two per band. GetItemMetrics relies on this alternation to colour the columns.
 */
#include "customers/CRecordCustomerBandCounts.h"

#include "controls/CMessageRecordItemCGroup.h"
#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

#include <numeric>

// The guard also prevents a division by zero. Rounding is downward, so shares need not add up to
// 100: counts 30 and 50 of 80 give 37 and 62.
int CRecordCustomerBandCounts::Share(qint64 count, qint64 total)
{
    if (count <= 0 || total <= 0)
        return 0;
    return int(count * 100 / total);
}

void CRecordCustomerBandCounts::AddCells(int companyId, const QString& name, const QString& tel, int kind, int group,
                                         const std::vector<qint64>& counts)
{
    m_nCompanyID = companyId;
    const qint64 total = std::accumulate(counts.begin(), counts.end(), qint64(0));
    AddItem(new CMessageRecordItemCompany(companyId, 0));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(FormatPhone(tel)));
    // A negative kind or group leaves its cell blank but still adds it, so the band cells keep
    // their positions.
    if (kind <= -1)
        AddItem(new CReportRecordItemText(QString()));
    else
        AddItem(new CReportRecordItemText(kind == 0 ? QStringLiteral("개인") : QStringLiteral("업소")));
    if (group <= -1)
        AddItem(new CReportRecordItemText(QString()));
    else
        AddItem(new CMessageRecordItemCGroup(group));
    AddItem(new CMessageRecordItemCNumber64(total));
    for (qint64 n : counts) {
        AddItem(new CMessageRecordItemCNumber64(n));
        AddItem(new CMessageRecordItemCNumber(Share(n, total)));
    }
}

void CRecordCustomerBandCounts::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    // The base class sets its colours first; the band background then replaces them.
    CRecordStriped::GetItemMetrics(pDrawArgs, pItemMetrics);
    const int index = RowColours::ItemIndex(pDrawArgs);
    // Bands start at the even index 6, so counts fall on even and shares on odd indexes. An odd
    // CellFirstBand would swap the colours.
    if (index >= CellFirstBand)
        pItemMetrics->clrBackground = index % 2 == 0 ? QColor(235, 255, 255) : QColor(255, 255, 235);
}
