/*
 * Copies one service result into five cells in column order and keeps both ids as members, so a
 * handler can find the payment or order behind a row.
 */
#include "reports/CRecordCardResult.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

CRecordCardResult::CRecordCardResult(const COfficeService::tagCardResultRow& r)
    : m_nPaymentID(r.nPaymentID), m_nOrderID(r.nOrderID)
{
    AddItem(new CReportRecordItemText(r.strTime));
    AddItem(new CReportRecordItemText(r.strCustomer));
    // The amount is the one numeric cell; the time arrives already formatted as text.
    AddItem(new CMessageRecordItemCNumber(r.nAmount));
    AddItem(new CReportRecordItemText(r.strResult));
    AddItem(new CReportRecordItemText(r.strApproval));
}

void CRecordCardResult::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
