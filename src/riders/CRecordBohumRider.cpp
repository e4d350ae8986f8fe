/*
 * Fills the eight cells of an insured rider's row, or of the totals row that shares its columns,
 * and colours them. The totals constructor leaves m_nRiderID at 0 and GetItemMetrics knows the
 * totals row by that value alone, so a rider row needs a non-zero id.
 */
#include "riders/CRecordBohumRider.h"

#include "controls/CMessageRecordItemRider.h"
#include "controls/RowColours.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordBohumRider::CRecordBohumRider(int riderID, int companyCode, const QString& companyName, int centerCode,
                                     const QString& centerName, const QString& carNo, int carKind, int insurer)
    : m_nRiderID(riderID)
{
    AddItem(new CReportRecordItemNumber(companyCode));
    AddItem(new CReportRecordItemText(companyName));
    AddItem(new CReportRecordItemNumber(centerCode));
    AddItem(new CReportRecordItemText(centerName));
    AddItem(new CMessageRecordItemRider(riderID, 0, QString(), QString(), QString(), 0));
    AddItem(new CReportRecordItemText(InsurerText(insurer)));
    AddItem(new CReportRecordItemText(carNo));
    AddItem(new CReportRecordItemText(CarKindText(carKind)));
}

// Blank cells are added too, so that the texts stay under their columns. With 3 motorbikes and 2
// vehicles, item 2 shows 3, item 3 shows 2 and item 5 shows 5.
CRecordBohumRider::CRecordBohumRider(int motorbikes, int vehicles)
{
    AddItem(new CReportRecordItemText(QStringLiteral("합계")));
    AddItem(new CReportRecordItemText());
    AddItem(new CReportRecordItemText(QStringLiteral("오토바이: %1 명").arg(motorbikes)));
    AddItem(new CReportRecordItemText(QStringLiteral("차량: %1 명").arg(vehicles)));
    AddItem(new CReportRecordItemText());
    AddItem(new CReportRecordItemText(QStringLiteral("총합계: %1 명").arg(motorbikes + vehicles)));
    AddItem(new CReportRecordItemText());
    AddItem(new CReportRecordItemText());
}

QString CRecordBohumRider::InsurerText(int insurer)
{
    switch (insurer) {
    case 0: return QStringLiteral("월드연합-현대해상");
    case 1: return QStringLiteral("인성 1,5,6,7");
    case 2: return QStringLiteral("인성 2,3,4");
    default: return QStringLiteral("기타");
    }
}

QString CRecordBohumRider::CarKindText(int carKind)
{
    if (IsMotorbike(carKind))
        return QStringLiteral("오토바이");
    // Kind 4 is neither motorbike nor vehicle in the totals, so its text is blank; kind 2, say,
    // reads as a vehicle.
    return carKind == 4 ? QString() : QStringLiteral("차량");
}

void CRecordBohumRider::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
    // Comes after the standard colours, so the blue and bold of the totals row have the last word.
    if (m_nRiderID == 0) {
        pItemMetrics->clrForeground = QColor(0, 0, 255);
        pItemMetrics->bBold = true;
    }
}
