/*
 * Builds a settlement row of 22 cells and colours it cell by cell. Four identity cells come first,
 * so figure i lands in item i + 4: the counts in items 4 to 6, the amounts in 7 to 21.
 * GetItemMetrics picks the blue cells by these item numbers, so a column inserted in the
 * constructor shifts what is drawn blue unless kBlueItems follows.
 */
#include "riders/CRecordRiderAccurate.h"

#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {
const QColor kOtherText(0, 0, 255);
const QColor kLeftBack(245, 150, 128);
// Items drawn in blue: the other company's figures and the consignment ones.
constexpr int kBlueItems[] = {5, 8, 11, 14, 16, 18, 20};
} // namespace

CRecordRiderAccurate::CRecordRiderAccurate(int riderID, int riderNo, const QString& name, const QString& residentNo,
                                           const Figures& figures, const QString& companyName, int left)
    : m_nRiderID(riderID), m_bLeft(left)
{
    AddItem(new CReportRecordItemText(companyName));
    // The totals row has no rider number, so its label takes that column as text.
    if (riderID == kTotalRiderID)
        AddItem(new CReportRecordItemText(QStringLiteral("합계")));
    else
        AddItem(new CReportRecordItemNumber(riderNo));
    AddItem(new CReportRecordItemText(left == 1 ? QStringLiteral("(퇴)%1").arg(name) : name));
    AddItem(new CReportRecordItemText(residentNo));
    for (int i = 0; i < 3; ++i)
        AddItem(new CReportRecordItemNumber(double(figures[size_t(i)])));
    for (int i = 3; i < kFigureCount; ++i)
        AddItem(new CReportRecordItemText(FormatMoney64(figures[size_t(i)])));
}

void CRecordRiderAccurate::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
    const int item = RowColours::ItemIndex(pDrawArgs);
    for (int blue : kBlueItems)
        if (item == blue)
            pItemMetrics->clrForeground = kOtherText;
    // Only the value 1 counts as left, as for the mark before the name. Blue figures stay blue on
    // this background.
    if (m_bLeft == 1)
        pItemMetrics->clrBackground = kLeftBack;
}
