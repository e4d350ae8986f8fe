/*
 * Copies one company list entry into eight cells, in the column order of the page, and keeps only
 * the company code for opening the record.
 */
#include "reports/CRecordCompanyInfo.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordCompanyInfo::CRecordCompanyInfo(const COfficeService::tagCompanyListRow& row) : m_nCompanyCode(row.nCompanyCode)
{
    // The code is shown as plain text, without money formatting.
    AddItem(new CReportRecordItemText(QString::number(row.nCompanyCode)));
    AddItem(new CReportRecordItemText(row.strName));
    AddItem(new CReportRecordItemText(row.strRepresentative));
    // Both numbers are formatted for display only; the balance below is the one numeric cell.
    AddItem(new CReportRecordItemText(FormatPhone(row.strTel)));
    AddItem(new CReportRecordItemText(FormatPhone(row.strMobile)));
    AddItem(new CReportRecordItemText(row.strKind));
    AddItem(new CMessageRecordItemCNumber(row.nBalance));
    AddItem(new CReportRecordItemText(row.strMemo));
}

void CRecordCompanyInfo::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
