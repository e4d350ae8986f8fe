#include "reports/CRecordCardResult.h"

#include "controls/RowColours.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordCardResult::CRecordCardResult(const COfficeService::tagCardResultRow& r)
    : m_nPaymentID(r.nPaymentID), m_nOrderID(r.nOrderID)
{
    AddItem(new CReportRecordItemText(r.strTime));
    AddItem(new CReportRecordItemText(r.strCustomer));
    AddItem(new CReportRecordItemNumber(r.nAmount, QStringLiteral("%0.f")));
    AddItem(new CReportRecordItemText(r.strResult));
    AddItem(new CReportRecordItemText(r.strApproval));
}

void CRecordCardResult::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
